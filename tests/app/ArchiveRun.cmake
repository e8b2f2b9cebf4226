# Plays games from zip archives with the real player, headless: the demo from an archive runs as
# it does from its folder (same state, same pictures), the save fixture game saves beside its
# archive, and broken archives end the run with a message.
# Variables: ZANPLAY, DEMO (the built demo game), FIXTURE (save_fixture_game), ROUTE (a route of
# the fixture game that saves), ROUTE_TO_KEYS (RouteToKeys.cmake), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/packed)
include(${CMAKE_CURRENT_LIST_DIR}/../demo/playthrough/MarksToArgs.cmake)

function(run expected)
  execute_process(COMMAND ${ZANPLAY} --headless ${ARGN} RESULT_VARIABLE status
                  ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "zanplay ${ARGN}: status ${status}, expected ${expected}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

# An archive of FOLDER's contents inside a folder of NAME, as archives of games usually are.
function(pack folder name archive)
  file(REMOVE_RECURSE ${WORK}/packed)
  file(MAKE_DIRECTORY ${WORK}/packed)
  file(COPY ${folder}/ DESTINATION "${WORK}/packed/${name}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${archive} --format=zip "${name}"
                  WORKING_DIRECTORY ${WORK}/packed RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot pack ${folder}")
  endif()
endfunction()

# The demo from its folder and from an archive: through the logos to the title and a new game.
pack(${DEMO} "Zan Demo" ${WORK}/Demo.zip)
file(WRITE ${WORK}/keys.txt "400 decision\n404 -\n")
run(0 --game ${DEMO} --input keys.txt --frames 600 --screenshot 590:folder.png
    --dump-state folder.json --audio-out folder.wav)
run(0 Demo.zip --input keys.txt --frames 600 --screenshot 590:zip.png --dump-state zip.json
    --audio-out zip.wav)
file(READ ${WORK}/folder.json folder)
file(READ ${WORK}/zip.json zipped)
if(NOT folder STREQUAL zipped)
  message(FATAL_ERROR "the archive's run differs from the folder's:\n${folder}\n${zipped}")
endif()
file(SHA256 ${WORK}/folder.png folderShot)
file(SHA256 ${WORK}/zip.png zipShot)
if(NOT folderShot STREQUAL zipShot)
  message(FATAL_ERROR "the archive's run draws otherwise than the folder's")
endif()
file(SHA256 ${WORK}/folder.wav folderSound)
file(SHA256 ${WORK}/zip.wav zipSound)
if(NOT folderSound STREQUAL zipSound)
  message(FATAL_ERROR "the archive's run sounds otherwise than the folder's")
endif()

# The save fixture game saves beside its archive, in a folder named after it.
execute_process(COMMAND ${FIXTURE} ${WORK}/fixture RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "save_fixture_game ended with status ${status}")
endif()
pack(${WORK}/fixture "Saving Game" ${WORK}/Saving.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -DROUTE=${ROUTE} -DKEYS=${WORK}/route-keys.txt
                        -DMARKS=${WORK}/marks.txt -P ${ROUTE_TO_KEYS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the route cannot be timed")
endif()
zan_marks_to_args(${WORK}/marks.txt ${WORK}/ ${WORK}/ marked shots)
run(0 --game Saving.zip --input route-keys.txt --seed 1 ${marked} TestPlay)
file(GLOB saves ${WORK}/Saving/Save*.lsd)
if(NOT saves)
  message(FATAL_ERROR "no save beside the archive in ${WORK}/Saving")
endif()

# Broken archives: a message naming the archive, status 1.
file(WRITE ${WORK}/broken.zip "PK\x03\x04 this is no archive")
run(1 broken.zip)
if(NOT last_err MATCHES "Cannot read archive .*broken.zip")
  message(FATAL_ERROR "broken.zip: ${last_err}")
endif()
file(MAKE_DIRECTORY ${WORK}/packed/empty)
file(WRITE ${WORK}/packed/empty/readme.txt "no game here\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${WORK}/Nothing.zip --format=zip empty
                WORKING_DIRECTORY ${WORK}/packed)
run(1 Nothing.zip)
if(NOT last_err MATCHES "No game in .*Nothing.zip")
  message(FATAL_ERROR "Nothing.zip: ${last_err}")
endif()

# The games of this folder, printed: the archives that hold one and the fixture's folder, in name
# order; the broken archive and the one without a game are left out.
execute_process(COMMAND ${ZANPLAY} --list ${WORK} --headless RESULT_VARIABLE status
                OUTPUT_VARIABLE listed ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--list: status ${status}\n${err}")
endif()
string(REGEX REPLACE "\t[^\n]*" "" names "${listed}")
if(NOT names STREQUAL "Demo.zip\nfixture\nSaving.zip\n" OR NOT listed MATCHES "^Demo.zip\tThe Lantern\n")
  message(FATAL_ERROR "--list printed:\n${listed}")
endif()
