# Every header compiles on its own: one generated source per header under src/, built into an
# object library that nothing links. It sees the headers of every library, through their own
# include folders, and the source tree for headers that belong to no library.
file(GLOB_RECURSE _zan_headers RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.h)
set(_zan_header_sources)
foreach(_header IN LISTS _zan_headers)
  string(MAKE_C_IDENTIFIER ${_header} _name)
  set(_source ${CMAKE_BINARY_DIR}/header-check/${_name}.cpp)
  if(NOT EXISTS ${_source})
    file(WRITE ${_source} "#include \"${_header}\"\n")
  endif()
  list(APPEND _zan_header_sources ${_source})
endforeach()
add_library(zan_header_check OBJECT ${_zan_header_sources})
target_link_libraries(zan_header_check PRIVATE zan_options zan_app zan_platform_sdl zan_platform_fs
                      zan_font)
target_include_directories(zan_header_check PRIVATE ${PROJECT_SOURCE_DIR}/src)
# Only whether each header stands alone is asked: no code worth optimising is generated.
target_compile_options(zan_header_check PRIVATE -O0 -g0)
