# Plays route.txt with the real player, headless, on the save fixture game, twice: the state
# dumped after continuing from the title equals the one dumped after saving, but for the keys that
# count frames, resets and the scene; and the two runs write the same save file byte for byte.
# Variables: ZANPLAY, FIXTURE (save_fixture_game), ROUTE (route.txt), ROUTE_TO_KEYS
# (RouteToKeys.cmake of the demo play-through), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DROUTE=${ROUTE} -DKEYS=${WORK}/keys.txt
                        -DMARKS=${WORK}/marks.txt -P ${ROUTE_TO_KEYS}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the route cannot be timed")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../demo/playthrough/MarksToArgs.cmake)
foreach(run a b)
  execute_process(COMMAND ${FIXTURE} ${WORK}/${run} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "save_fixture_game ended with status ${status}")
  endif()
  zan_marks_to_args(${WORK}/marks.txt ${WORK}/${run}- ${WORK}/${run}- marked shots)
  set(args --headless --game ${WORK}/${run} --input ${WORK}/keys.txt --seed 1 ${marked})
  execute_process(COMMAND ${ZANPLAY} ${args} TestPlay RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "zanplay ended with status ${status}: ${err}")
  endif()
endforeach()

set(problems "")
# expect(CHECKPOINT WHAT REGEX KEY...): the value at KEY... of the checkpoint's dump matches.
function(expect name what want)
  file(READ ${WORK}/a-${name}.json state)
  string(JSON got ERROR_VARIABLE missing GET "${state}" ${ARGN})
  if(missing OR NOT "${got}" MATCHES "${want}")
    set(problems "${problems}${name}: ${what} (${ARGN}) is '${got}', not ${want}\n" PARENT_SCOPE)
  endif()
endfunction()

# The way there: the start event's gifts, then the potion used and the sword equipped.
expect(started hp "^15$" actors 0 hp)
expect(started potions "^3$" items 0 count)
expect(started money "^120$" money)
expect(saved scene "^1$" scene)
expect(saved hp "^20$" actors 0 hp)
expect(saved potions "^2$" items 0 count)
expect(saved weapon "^2$" actors 0 equipment 0)
file(READ ${WORK}/a-saved.json state)
string(JSON kinds LENGTH "${state}" items)
if(NOT kinds EQUAL 1)
  string(APPEND problems "saved: ${kinds} kinds of item held, not the potions alone\n")
endif()
# The parallel process was saved inside its wait, after its first command.
expect(saved parallel "^6$" interpreters 0 event)
expect(saved at "^2$" interpreters 0 at)
expect(saved wait "^[1-9][0-9]*$" interpreters 0 wait)
expect(title scene "^6$" scene)
expect(title resets "^2$" resets)
expect(title hp "^30$" actors 0 hp)
expect(continued scene "^0$" scene)

# What a continue cannot bring back: "scene" (the save scene's 5 when the game was saved, the
# field's 0 once it is loaded; the saved dump is taken in the menu, 1), "frameCount" (the menu's
# frames after the save count on, the loaded game counts from the saved value), "frames" (the
# run's frame waits go on through the title) and "resets" (ending the game from the menu resets
# the program to the title).
foreach(name saved continued)
  file(READ ${WORK}/a-${name}.json state)
  foreach(key scene frameCount frames resets)
    string(JSON state REMOVE "${state}" ${key})
  endforeach()
  set(${name} "${state}")
endforeach()
if(NOT saved STREQUAL continued)
  file(WRITE ${WORK}/saved.json "${saved}")
  file(WRITE ${WORK}/continued.json "${continued}")
  string(APPEND problems "the continued game differs from the saved one: compare "
         "${WORK}/saved.json and ${WORK}/continued.json\n")
endif()

# Headless saves do not depend on when they ran: the save time comes from the virtual clock.
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/Save01.lsd ${WORK}/b/Save01.lsd
                RESULT_VARIABLE differ)
if(differ)
  string(APPEND problems "two runs wrote different save files (or none)\n")
endif()
if(problems)
  message(FATAL_ERROR "The save and continue session went astray:\n${problems}")
endif()
