# Pictures of the demo: every text-art source under art/<Folder>/ becomes <Folder>/<Name>.png in
# the game folder, and the logos become a generated source the player builds in.

# zan_demo_art(OUT_DIR FOLDER NAMES... [SHARED files...]): art/FOLDER/NAME.art for each name;
# SHARED lists the included files every sheet of the folder depends on.
function(zan_demo_art out folder)
  cmake_parse_arguments(ARG "" "" "NAMES;SHARED" ${ARGN})
  set(_shared)
  foreach(_file IN LISTS ARG_SHARED)
    list(APPEND _shared ${CMAKE_CURRENT_SOURCE_DIR}/art/${_file})
  endforeach()
  foreach(_name IN LISTS ARG_NAMES)
    set(_source ${CMAKE_CURRENT_SOURCE_DIR}/art/${folder}/${_name}.art)
    set(_png ${out}/${folder}/${_name}.png)
    add_custom_command(
      OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/${folder}
      COMMAND zanart build ${_source} ${_png}
      DEPENDS zanart ${_source} ${_shared}
      COMMENT "Drawing ${folder}/${_name}")
    list(APPEND ZAN_DEMO_PICTURES ${_png})
  endforeach()
  set(ZAN_DEMO_PICTURES ${ZAN_DEMO_PICTURES} PARENT_SCOPE)
endfunction()

# The three start-up logos, as XYZ bytes behind FindLogoPicture ("LOGO1".."LOGO3") in the
# library zan_logo_pictures; the include folder holds "LogoPictures.h".
set(_logo_dir ${CMAKE_BINARY_DIR}/generated/logos)
set(_logo_sources)
set(_logo_args)
foreach(_n 1 2 3)
  list(APPEND _logo_sources ${CMAKE_CURRENT_SOURCE_DIR}/art/Logo/LOGO${_n}.art)
  list(APPEND _logo_args LOGO${_n}=${CMAKE_CURRENT_SOURCE_DIR}/art/Logo/LOGO${_n}.art)
endforeach()
add_custom_command(
  OUTPUT ${_logo_dir}/LogoPictures.h ${_logo_dir}/LogoPictures.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_logo_dir}
  COMMAND zanart embed ${_logo_dir}/LogoPictures.h ${_logo_dir}/LogoPictures.cpp ${_logo_args}
  DEPENDS zanart ${_logo_sources} ${CMAKE_CURRENT_SOURCE_DIR}/art/Logo/logo.pal
  COMMENT "Embedding the logo pictures")
add_library(zan_logo_pictures STATIC ${_logo_dir}/LogoPictures.cpp ${_logo_dir}/LogoPictures.h)
target_include_directories(zan_logo_pictures PUBLIC ${_logo_dir})
target_link_libraries(zan_logo_pictures PUBLIC zan_options)
