# Plays refused.txt and then unreadable.txt with the real player, headless, on the save fixture
# game: a save that cannot be written and a save that cannot be read are said on stderr, the
# player stays on the save or load screen, and the run ends normally.
# Variables: ZANPLAY, FIXTURE (save_fixture_game), ROUTES (the folder of the two routes),
# ROUTE_TO_KEYS (RouteToKeys.cmake of the demo play-through), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FIXTURE} ${WORK}/game RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "save_fixture_game ended with status ${status}")
endif()
# Slot 1's file cannot be made: a folder has its name.
file(MAKE_DIRECTORY ${WORK}/game/Save01.lsd/taken)

include(${CMAKE_CURRENT_LIST_DIR}/../../demo/playthrough/MarksToArgs.cmake)
set(problems "")
# play(ROUTE): runs the route, dumping the state at its checkpoints as ROUTE-NAME.json; the
# player's stderr goes to `said`.
function(play route)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROUTE=${ROUTES}/${route}.txt
                          -DKEYS=${WORK}/${route}-keys.txt -DMARKS=${WORK}/${route}-marks.txt
                          -P ${ROUTE_TO_KEYS}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${route}: the route cannot be timed")
  endif()
  zan_marks_to_args(${WORK}/${route}-marks.txt ${WORK}/${route}- ${WORK}/${route}- marked shots)
  set(args --headless --game ${WORK}/game --input ${WORK}/${route}-keys.txt --seed 1 ${marked})
  execute_process(COMMAND ${ZANPLAY} ${args} TestPlay RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${route}: zanplay ended with status ${status}: ${err}")
  endif()
  set(said "${err}" PARENT_SCOPE)
endfunction()

# expect(DUMP WHAT REGEX KEY...): the value at KEY... of the dump matches.
function(expect dump what want)
  file(READ ${WORK}/${dump}.json state)
  string(JSON got ERROR_VARIABLE missing GET "${state}" ${ARGN})
  if(missing OR NOT "${got}" MATCHES "${want}")
    set(problems "${problems}${dump}: ${what} (${ARGN}) is '${got}', not ${want}\n" PARENT_SCOPE)
  endif()
endfunction()

play(refused)
string(FIND "${said}" "Cannot create file ${WORK}/game/Save01.lsd" at)
if(at LESS 0)
  string(APPEND problems "refused: the failed save was not said on stderr: '${said}'\n")
endif()
expect(refused-refused scene "^5$" scene)
expect(refused-saved scene "^1$" scene)
if(NOT EXISTS ${WORK}/game/Save02.lsd)
  string(APPEND problems "refused: file 2 was not saved after file 1 was refused\n")
endif()

# File 2 loses its last bytes: its header still shows it on the load screen.
file(SIZE ${WORK}/game/Save02.lsd size)
math(EXPR size "${size} - 3")
execute_process(COMMAND truncate -s ${size} ${WORK}/game/Save02.lsd RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the save cannot be cut short")
endif()
play(unreadable)
string(FIND "${said}" "${WORK}/game/Save02.lsd cannot be loaded: Stream read error" at)
if(at LESS 0)
  string(APPEND problems "unreadable: the failed load was not said on stderr: '${said}'\n")
endif()
expect(unreadable-refused scene "^5$" scene)
expect(unreadable-title scene "^6$" scene)

if(problems)
  message(FATAL_ERROR "The save failures session went astray:\n${problems}")
endif()
