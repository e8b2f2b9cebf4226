# Shared compile settings and helpers for every target of the project.

add_library(zan_options INTERFACE)
target_compile_options(zan_options INTERFACE -Wall -Wextra -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # gcc 12 at -O3 reports copies and compares inside its own string and container code as
  # overlapping or oversized (false alarms on inlined library code); the sanitizer build checks
  # the real accesses.
  target_compile_options(zan_options INTERFACE -Wno-restrict -Wno-stringop-overread)
endif()
if(ZAN_WERROR)
  target_compile_options(zan_options INTERFACE -Werror)
endif()
# lld links the test programs in half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZAN_HAVE_LLD)
if(ZAN_HAVE_LLD)
  target_link_options(zan_options INTERFACE -fuse-ld=lld)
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

# Each library shows its users only its own headers: they are linked into a folder of the build
# tree named after the library, with their paths below src/, and that folder is the library's
# include path. A file that includes a header of a library its target does not link fails to
# compile. Without FOLDERS a library shows the headers of its own folder and of the subfolders
# that are not libraries of their own (those have a CMakeLists.txt); EXCLUDE takes subfolders out.
function(zan_expose_headers name)
  cmake_parse_arguments(ARG "FLAT" "" "FOLDERS;EXCLUDE" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/src)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${src}/" inside)
  if(NOT ARG_FOLDERS AND NOT inside EQUAL 0)
    return()  # tests and tools keep their own include paths
  endif()
  if(NOT ARG_FOLDERS)
    file(RELATIVE_PATH here ${src} ${CMAKE_CURRENT_SOURCE_DIR})
    set(ARG_FOLDERS ${here})
    file(GLOB_RECURSE nested LIST_DIRECTORIES false RELATIVE ${src} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(n ${nested})
      get_filename_component(d ${n} DIRECTORY)
      list(APPEND ARG_EXCLUDE ${d})
    endforeach()
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  foreach(folder ${ARG_FOLDERS})
    if(ARG_FLAT)
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${folder}/*.h)
    else()
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${folder}/*.h)
    endif()
    foreach(h ${headers})
      set(skip FALSE)
      foreach(x ${ARG_EXCLUDE})
        string(FIND "${h}" "${x}/" at)
        if(at EQUAL 0)
          set(skip TRUE)
        endif()
      endforeach()
      if(NOT skip)
        get_filename_component(d ${root}/${h} DIRECTORY)
        file(MAKE_DIRECTORY ${d})
        if(NOT EXISTS ${root}/${h})
          file(CREATE_LINK ${src}/${h} ${root}/${h} SYMBOLIC)
        endif()
      endif()
    endforeach()
  endforeach()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()

# zan_library(NAME [HEADERS] SOURCES... [LINK...] [PRIVATE...] [FOLDERS...] [EXCLUDE...] [FLAT]):
# a static library of the project. LINK libraries are seen by its users too, as its headers
# include theirs; PRIVATE ones only by its own sources. HEADERS: a library of headers only.
function(zan_library name)
  cmake_parse_arguments(ARG "FLAT;HEADERS" "" "SOURCES;LINK;PRIVATE;FOLDERS;EXCLUDE" ${ARGN})
  if(NOT ARG_HEADERS)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC zan_options ${ARG_LINK} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE zan_options ${ARG_LINK})
  endif()
  set(flat "")
  if(ARG_FLAT)
    set(flat FLAT)
  endif()
  zan_expose_headers(${name} ${flat} FOLDERS ${ARG_FOLDERS} EXCLUDE ${ARG_EXCLUDE})
endfunction()

# zan_test(NAME SOURCES... LINK libs...): a GoogleTest executable registered with CTest.
function(zan_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zan_options ${ARG_LINK} GTest::gtest GTest::gtest_main)
  # A Release build ships the libraries, not the tests: they are built for build time (-O3 costs
  # them a third more) and run against the optimised libraries.
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${name} PRIVATE -O1)
  endif()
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

# Adds a subdirectory when it has a CMakeLists.txt, so subsystems can land one at a time; a folder
# without one is reported, never skipped silently.
function(zan_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    message(STATUS "zan: ${where} has no CMakeLists.txt; not built")
  endif()
endfunction()
