# Shared compile settings and helpers for every target of the project.

add_library(zan_options INTERFACE)
target_compile_options(zan_options INTERFACE -Wall -Wextra -Wshadow)
target_include_directories(zan_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(ZAN_WERROR)
  target_compile_options(zan_options INTERFACE -Werror)
endif()
if(ZAN_SANITIZE)
  target_compile_options(zan_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(zan_options INTERFACE -fsanitize=address,undefined)
endif()
if(ZAN_FUZZ)
  # Coverage for libFuzzer in every library the fuzz targets link.
  target_compile_options(zan_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# zan_library(NAME SOURCES... [LINK libs...]): a static library of the project.
function(zan_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC zan_options ${ARG_LINK})
endfunction()

# zan_test(NAME SOURCES... LINK libs...): a GoogleTest executable registered with CTest.
function(zan_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zan_options ${ARG_LINK} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "ZAN_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# zan_bench(NAME SOURCES... LINK libs...): a Google Benchmark executable (not run by CTest).
function(zan_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zan_options ${ARG_LINK} benchmark::benchmark)
endfunction()

# zan_fuzzer(NAME SOURCES... LINK libs...): a libFuzzer target, built with clang.
function(zan_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE zan_options ${ARG_LINK})
endfunction()

# Adds a subdirectory only when its CMakeLists.txt exists, so subsystems can land one at a time.
function(zan_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()
