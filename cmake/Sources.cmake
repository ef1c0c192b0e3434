# Files are sorted into targets by their suffix, so adding a file needs no
# edit here:
#   Name.cpp            platform-free core (built everywhere)
#   Name_win.cpp        Win32 code (Windows build only)
#   Name_test.cpp       native test          Name_win_test.cpp  Windows test
#   Name_bench.cpp      native benchmark     Name_fuzz.cpp      fuzz target
set(ZAVEL_SUBSYSTEMS base app image transparency view arrange layoutfile slideshow iconbar)

set(ZAVEL_CORE_SOURCES)
set(ZAVEL_WIN_SOURCES)
set(ZAVEL_TEST_SOURCES)
set(ZAVEL_WIN_TEST_SOURCES)
set(ZAVEL_BENCH_SOURCES)
set(ZAVEL_FUZZ_SOURCES)
foreach(dir IN LISTS ZAVEL_SUBSYSTEMS)
    file(GLOB files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    foreach(f IN LISTS files)
        get_filename_component(name "${f}" NAME_WE)
        if(name MATCHES "_win_test$")
            list(APPEND ZAVEL_WIN_TEST_SOURCES "${f}")
        elseif(name MATCHES "_test$")
            list(APPEND ZAVEL_TEST_SOURCES "${f}")
        elseif(name MATCHES "_bench$")
            list(APPEND ZAVEL_BENCH_SOURCES "${f}")
        elseif(name MATCHES "_fuzz$")
            list(APPEND ZAVEL_FUZZ_SOURCES "${f}")
        elseif(name MATCHES "_win$")
            list(APPEND ZAVEL_WIN_SOURCES "${f}")
        elseif(NOT name STREQUAL "main_win")
            list(APPEND ZAVEL_CORE_SOURCES "${f}")
        endif()
    endforeach()
endforeach()

# Test helpers shared by the native and the Windows tests (fixture builders).
file(GLOB ZAVEL_TESTSUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/testsupport/*.cpp")
set(ZAVEL_WIN_TESTSUPPORT_SOURCES ${ZAVEL_TESTSUPPORT_SOURCES})
list(FILTER ZAVEL_TESTSUPPORT_SOURCES EXCLUDE REGEX "_win\\.cpp$")

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
