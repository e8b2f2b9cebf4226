# Music and sounds of the demo: audio/Music/<Name>.tune becomes Music/<Name>.mid and
# audio/Sound/<Name>.sound becomes Sound/<Name>.wav in the game folder.

# zan_demo_audio(OUT_DIR KIND NAMES...): KIND is "tune" (Music) or "sound" (Sound).
function(zan_demo_audio out kind)
  if(kind STREQUAL "tune")
    set(_folder Music)
    set(_ext mid)
  else()
    set(_folder Sound)
    set(_ext wav)
  endif()
  foreach(_name IN LISTS ARGN)
    set(_source ${CMAKE_CURRENT_SOURCE_DIR}/audio/${_folder}/${_name}.${kind})
    set(_file ${out}/${_folder}/${_name}.${_ext})
    add_custom_command(
      OUTPUT ${_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/${_folder}
      COMMAND zansound ${kind} ${_source} ${_file}
      DEPENDS zansound ${_source}
      COMMENT "Writing ${_folder}/${_name}")
    list(APPEND ZAN_DEMO_AUDIO ${_file})
  endforeach()
  set(ZAN_DEMO_AUDIO ${ZAN_DEMO_AUDIO} PARENT_SCOPE)
endfunction()
