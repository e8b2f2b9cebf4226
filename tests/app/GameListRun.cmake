# The game list run headless to scripted keys: the chosen game's name is printed; a folder with no
# game is said. Variables: ZANPLAY (the program), WORK (a scratch folder), DEMO (the built demo).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/games ${WORK}/empty ${WORK}/packing)
file(COPY ${DEMO}/ DESTINATION ${WORK}/games/Folder)
file(COPY ${DEMO}/ DESTINATION ${WORK}/packing/Packed)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK}/games/Packed.zip --format=zip Packed
                WORKING_DIRECTORY ${WORK}/packing)

function(list_run expected_status expected_out folder keys)
  file(WRITE ${WORK}/keys.txt "${keys}")
  execute_process(COMMAND ${ZANPLAY} --list ${folder} --headless --input ${WORK}/keys.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status OR NOT out STREQUAL expected_out)
    message(FATAL_ERROR "--list ${folder} with ${keys}: status ${status}, printed '${out}'\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

list_run(0 "Folder\n" ${WORK}/games "1 -\n30 decision\n32 -\n")
list_run(0 "Packed.zip\n" ${WORK}/games "1 -\n30 down\n32 -\n36 decision\n38 -\n")
list_run(0 "" ${WORK}/games "1 -\n30 cancel\n32 -\n")
list_run(1 "" ${WORK}/empty "1 -\n")
if(NOT last_err MATCHES "No game in .*empty")
  message(FATAL_ERROR "an empty folder's list said: ${last_err}")
endif()
