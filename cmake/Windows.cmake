# zavel.exe and the Windows tests, cross-built with mingw-w64 and linked
# statically: the program imports nothing but system DLLs.
enable_language(RC)

set(ZAVEL_JPEG_WIN_DIR "" CACHE PATH "libjpeg-turbo built for Windows (include/, lib/)")
if(NOT EXISTS "${ZAVEL_JPEG_WIN_DIR}/lib/libjpeg.a")
    message(FATAL_ERROR "libjpeg-turbo for Windows not found in '${ZAVEL_JPEG_WIN_DIR}': run scripts/build-libjpeg-win.sh")
endif()
add_library(jpeg_win STATIC IMPORTED)
set_target_properties(jpeg_win PROPERTIES
    IMPORTED_LOCATION "${ZAVEL_JPEG_WIN_DIR}/lib/libjpeg.a"
    INTERFACE_INCLUDE_DIRECTORIES "${ZAVEL_JPEG_WIN_DIR}/include")

set(ZAVEL_IMAGELIBS_WIN_DIR "" CACHE PATH "zlib, libspng, libwebp and libdeflate built for Windows (include/, lib/)")
if(NOT EXISTS "${ZAVEL_IMAGELIBS_WIN_DIR}/lib/libwebpdemux.a" OR NOT EXISTS "${ZAVEL_IMAGELIBS_WIN_DIR}/lib/libdeflate.a")
    message(FATAL_ERROR "zlib, libspng, libwebp, libdeflate for Windows not found in '${ZAVEL_IMAGELIBS_WIN_DIR}': run scripts/build-imagelibs-win.sh")
endif()
# In link order: each library before those it calls.
foreach(lib spng webpdemux webp z deflate)
    add_library(${lib}_win STATIC IMPORTED)
    set_target_properties(${lib}_win PROPERTIES
        IMPORTED_LOCATION "${ZAVEL_IMAGELIBS_WIN_DIR}/lib/lib${lib}.a"
        INTERFACE_INCLUDE_DIRECTORIES "${ZAVEL_IMAGELIBS_WIN_DIR}/include")
endforeach()
set_target_properties(spng_win PROPERTIES INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC)

add_link_options(-static -static-libgcc -static-libstdc++)
set(ZAVEL_SYSTEM_LIBS gdi32 user32 kernel32 comdlg32 ole32 oleaut32 shell32 uuid)

add_library(zavel_win STATIC ${ZAVEL_CORE_SOURCES} ${ZAVEL_WIN_SOURCES})
target_include_directories(zavel_win PUBLIC ${CMAKE_SOURCE_DIR})
# UNICODE: the system's own resource names (IDC_ARROW...) are wide, as every call is.
target_compile_definitions(zavel_win PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
target_link_libraries(zavel_win PUBLIC jpeg_win spng_win webpdemux_win webp_win z_win deflate_win ${ZAVEL_SYSTEM_LIBS})

# The resource compiler does not report the files the script names.
file(GLOB ZAVEL_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.gif ${CMAKE_SOURCE_DIR}/resources/*.cur
     ${CMAKE_SOURCE_DIR}/resources/*.ico ${CMAKE_SOURCE_DIR}/resources/*.txt ${CMAKE_SOURCE_DIR}/resources/*.h
     ${CMAKE_SOURCE_DIR}/resources/*.manifest)
set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/zavel.rc PROPERTIES OBJECT_DEPENDS "${ZAVEL_RESOURCE_FILES}"
    COMPILE_DEFINITIONS "ZAVEL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};ZAVEL_VERSION_MINOR=${PROJECT_VERSION_MINOR};ZAVEL_VERSION_PATCH=${PROJECT_VERSION_PATCH}")

add_executable(zavel WIN32 ${CMAKE_SOURCE_DIR}/app/main_win.cpp ${CMAKE_SOURCE_DIR}/resources/zavel.rc)
target_link_libraries(zavel PRIVATE zavel_win)

if(ZAVEL_WIN_TEST_SOURCES)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
    # The Windows tests carry the program's resources, so the built-in images
    # and dialogs load exactly as in zavel.exe.
    add_executable(zavel_win_tests ${ZAVEL_WIN_TEST_SOURCES} ${ZAVEL_WIN_TESTSUPPORT_SOURCES}
                   ${CMAKE_SOURCE_DIR}/resources/zavel.rc)
    target_link_libraries(zavel_win_tests PRIVATE zavel_win gtest_main version)
    target_compile_definitions(zavel_win_tests PRIVATE ZAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                               ZAVEL_PROJECT_VERSION="${PROJECT_VERSION}")
endif()

# A drop target for the end-to-end tests of dragging images out.
add_executable(zavel_droptarget ${CMAKE_SOURCE_DIR}/tools/droptarget/main_win.cpp
               ${CMAKE_SOURCE_DIR}/testsupport/FileDropTarget_win.cpp)
target_link_libraries(zavel_droptarget PRIVATE zavel_win)

# Reads another program's edit control for the end-to-end tests.
add_executable(zavel_wintext ${CMAKE_SOURCE_DIR}/tools/wintext/main_win.cpp)
target_link_libraries(zavel_wintext PRIVATE zavel_win)

# A window below an image that prints the clicks reaching it, for the
# end-to-end tests of click-through.
add_executable(zavel_clickrecorder ${CMAKE_SOURCE_DIR}/tools/clickrecorder/main_win.cpp)
target_link_libraries(zavel_clickrecorder PRIVATE user32 gdi32)

# Puts a picture on the clipboard as another program would, for the end-to-end tests.
add_executable(zavel_putclip ${CMAKE_SOURCE_DIR}/tools/putclip/main_win.cpp)
target_link_libraries(zavel_putclip PRIVATE zavel_win)

# Shows what the shell draws for a file type's icon, for the installer's end-to-end test.
add_executable(zavel_shellicon ${CMAKE_SOURCE_DIR}/tools/shellicon/main_win.cpp)
target_link_libraries(zavel_shellicon PRIVATE shell32 shlwapi gdi32 user32)
