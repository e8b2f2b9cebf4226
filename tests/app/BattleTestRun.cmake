# The battle test from the command line: "BattleTest" and a troop number fight that troop at once
# and end the program with status 0 when the battle is over; a troop word that is no number is
# the error "Invalid Monsters Group".
# Variables: ZANPLAY, FIXTURE (the game writer), WORK.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${FIXTURE} ${WORK}/game RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the fixture game could not be written")
endif()
# The decision key, tapped every other frame, fights and closes the result messages.
set(keys "")
foreach(frame RANGE 1 3000 2)
  math(EXPR off "${frame} + 1")
  string(APPEND keys "${frame} decision\n${off} -\n")
endforeach()
file(WRITE ${WORK}/keys.txt "${keys}")

execute_process(COMMAND ${ZANPLAY} --headless --game ${WORK}/game --frames 6000
                        --input ${WORK}/keys.txt --dump-state ${WORK}/state.json
                        BattleTest HideTitle Window 1
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the battle test ended with status ${status}: ${err}")
endif()
file(READ ${WORK}/state.json state)
string(JSON frames GET "${state}" frames)
string(JSON result GET "${state}" lastBattle result)
string(JSON troop GET "${state}" lastBattle troop)
string(JSON exp GET "${state}" lastBattle exp)
string(JSON level GET "${state}" actors 0 level)
# The program ends with the battle, long before the frames run out; the party was the test's:
# the hero came at level 3, and won.
if(NOT frames LESS 6000 OR NOT result EQUAL 0 OR NOT troop EQUAL 1 OR NOT exp EQUAL 14
   OR NOT level EQUAL 3)
  message(FATAL_ERROR "unexpected end of the battle test: ${state}")
endif()

execute_process(COMMAND ${ZANPLAY} --headless --game ${WORK}/game --frames 600
                        BattleTest HideTitle Window twelve
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "Invalid Monsters Group")
  message(FATAL_ERROR "a troop word that is no number: status ${status}, ${err}")
endif()
