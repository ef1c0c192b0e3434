# The platform-free core on the host: library, tests, tools, benchmarks, fuzz targets.
option(ZAVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ZAVEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
option(ZAVEL_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(ZAVEL_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
find_package(Threads REQUIRED)

find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(ZLIB REQUIRED)

# Fuzz builds instrument the whole core, so the fuzzer sees the coverage of
# every routine a target reaches, not only of the target's own file.
if("fuzz" IN_LIST ZAVEL_PARTS)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

add_library(zavel_core STATIC ${ZAVEL_CORE_SOURCES})
target_include_directories(zavel_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zavel_core PUBLIC JPEG::JPEG PkgConfig::SPNG PkgConfig::WEBP PkgConfig::DEFLATE Threads::Threads)

if("tests" IN_LIST ZAVEL_PARTS)
    enable_testing()
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)

    add_executable(zavel_tests ${ZAVEL_TEST_SOURCES} ${ZAVEL_TESTSUPPORT_SOURCES})
    target_link_libraries(zavel_tests PRIVATE zavel_core gtest_main gif stb PkgConfig::WEBP ZLIB::ZLIB)
    target_compile_definitions(zavel_tests PRIVATE ZAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME core COMMAND zavel_tests)

    # Every fuzz target also links with a small main that replays files, so
    # the seed corpus and every crash once found run as regression tests.
    foreach(f IN LISTS ZAVEL_FUZZ_SOURCES)
        get_filename_component(name "${f}" NAME_WE)
        get_filename_component(dir "${f}" DIRECTORY)
        add_executable(${name}_replay "${f}" ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
        target_link_libraries(${name}_replay PRIVATE zavel_core)
        add_test(NAME ${name}_replay COMMAND ${name}_replay "${dir}/testdata")
    endforeach()
endif()

# The tests of the code that runs on several threads, alone, for the
# ThreadSanitizer build: quick to build and to run.
if("thread-tests" IN_LIST ZAVEL_PARTS)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
    add_executable(zavel_thread_tests ${CMAKE_SOURCE_DIR}/image/DecodeQueue_test.cpp
                                      ${CMAKE_SOURCE_DIR}/transparency/KeptMask_test.cpp
                                      ${CMAKE_SOURCE_DIR}/testsupport/DiagnosticCapture.cpp
                                      ${CMAKE_SOURCE_DIR}/testsupport/MaskFixtures.cpp)
    target_link_libraries(zavel_thread_tests PRIVATE zavel_core gtest_main)
endif()

if("tools" IN_LIST ZAVEL_PARTS)
    file(GLOB tool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/zavel_tool/*.cpp)
    add_executable(zavel_tool ${tool_sources})
    target_link_libraries(zavel_tool PRIVATE zavel_core)

    file(GLOB artwork_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_resources/*.cpp)
    add_executable(make_resources ${artwork_sources})
    target_link_libraries(make_resources PRIVATE zavel_core)

    # The end-to-end tests drop files on the program the way a Linux file
    # manager does, over X11: a host tool only, it knows nothing of the core.
    find_package(X11 REQUIRED)
    add_executable(zavel_xdrop ${CMAKE_SOURCE_DIR}/tools/xdrop/main.cpp)
    target_link_libraries(zavel_xdrop PRIVATE X11::X11)
endif()

if("bench" IN_LIST ZAVEL_PARTS)
    find_package(benchmark REQUIRED)
    find_package(OpenCV REQUIRED COMPONENTS core imgproc)
    find_package(PNG REQUIRED)
    # The harness the benchmarks share sits apart from the test helpers,
    # which the tests build too: it needs Google Benchmark and OpenCV.
    file(GLOB bench_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/testsupport/bench/*.cpp)
    add_executable(zavel_bench ${ZAVEL_BENCH_SOURCES} ${ZAVEL_TESTSUPPORT_SOURCES} ${bench_support_sources})
    target_link_libraries(zavel_bench PRIVATE zavel_core benchmark::benchmark_main gif stb PNG::PNG ZLIB::ZLIB
                                              opencv_core opencv_imgproc)
    target_include_directories(zavel_bench SYSTEM PRIVATE ${OpenCV_INCLUDE_DIRS})
    target_compile_definitions(zavel_bench PRIVATE ZAVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_include_directories(zavel_bench PRIVATE /usr/include/stb)
endif()

if("fuzz" IN_LIST ZAVEL_PARTS)
    foreach(f IN LISTS ZAVEL_FUZZ_SOURCES)
        get_filename_component(name "${f}" NAME_WE)
        add_executable(${name} "${f}")
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE zavel_core)
    endforeach()
endif()
