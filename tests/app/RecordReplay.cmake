# A window run played with real X key events and recorded with --record replays headless to the
# same game state: its dumps at the same frame waits are identical.
# Variables: ZANPLAY, WITH_XVFB (WithXvfb.sh), DEMO (the built demo game), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/window ${WORK}/replay)
# Copies of their own: a save left in the demo game would change its title.
file(COPY ${DEMO}/ DESTINATION ${WORK}/window/game)
file(COPY ${DEMO}/ DESTINATION ${WORK}/replay/game)
# A recording that cannot be made is an error before anything runs, window or not.
execute_process(
  COMMAND ${ZANPLAY} --game ${WORK}/window/game --record ${WORK}/no-folder/keys.txt
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "Cannot write file ${WORK}/no-folder/keys.txt")
  message(FATAL_ERROR "an unwritable recording: status ${status}: ${err}")
endif()

find_program(XDOTOOL xdotool)
if(NOT XDOTOOL)
  message(FATAL_ERROR "xdotool not found: scripts/setup installs it (package xdotool)")
endif()

# The title is up at frame wait 150, the name entry at 420 and the town at 650; the keys follow
# those dumps, so however slowly a loaded machine runs the window, each lands where it should.
# When they come does not matter to the test: the recording holds the frame waits they fell on.
set(frames 1100)
set(marks 150 420 650)
set(dumps "")
foreach(mark IN LISTS marks ITEMS ${frames})
  list(APPEND dumps --dump-state-at ${mark}:at${mark}.json)
endforeach()
list(JOIN dumps " " dumpWords)
file(WRITE ${WORK}/window/drive.sh
     "${ZANPLAY} --game game --record keys.txt --seed 1234 --frames ${frames} ${dumpWords} \\\n"
     "  TestPlay - Window &\n"
     "player=$!\n"
     "reach() {\n"
     "  while [ ! -s at$1.json ]; do kill -0 $player 2>/dev/null || return; sleep 0.05; done\n"
     "}\n"
     "${XDOTOOL} search --sync --onlyvisible --name . > /dev/null\n"
     "reach 150\n"
     "${XDOTOOL} key --delay 200 Return\n"
     "reach 420\n"
     # the hero's own name is kept: up to the last row, round to its end, decided
     "${XDOTOOL} key --delay 200 Up Left Return\n"
     "reach 650\n"
     # a few steps through the town, a tap, then steps fast-forwarded (the game sees no Shift),
     # and the menu opened, moved in and closed: nested loops, counted as a replay counts them
     "${XDOTOOL} keydown Left; sleep 0.6; ${XDOTOOL} keyup Left\n"
     "${XDOTOOL} keydown Down; sleep 0.4; ${XDOTOOL} keyup Down\n"
     "${XDOTOOL} key Left\n"
     "${XDOTOOL} keydown shift Tab Right; sleep 0.5; ${XDOTOOL} keyup Right Tab shift\n"
     "${XDOTOOL} key --delay 300 Escape Down Escape\n"
     "wait $player\n")
execute_process(
  COMMAND ${WITH_XVFB} 800x600 sh drive.sh
  WORKING_DIRECTORY ${WORK}/window RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 77)
  message("${out}")  # "SKIPPED: ...", which the test's properties turn into a skip
  return()
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the recorded window run: status ${status}\n${out}\n${err}")
endif()
file(READ ${WORK}/window/keys.txt keys)
message("the recording:\n${keys}")

# The replay takes the seed and the words from the recording's header.
execute_process(
  COMMAND ${ZANPLAY} --headless --game game --input ${WORK}/window/keys.txt --frames ${frames}
          ${dumps}
  WORKING_DIRECTORY ${WORK}/replay RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless replay: status ${status}\n${err}")
endif()

# No key of the dump names the platform: the dumps are compared whole.
foreach(mark IN LISTS marks ITEMS ${frames})
  file(READ ${WORK}/window/at${mark}.json window)
  file(READ ${WORK}/replay/at${mark}.json replay)
  if(NOT window STREQUAL replay)
    execute_process(COMMAND diff ${WORK}/window/at${mark}.json ${WORK}/replay/at${mark}.json
                    OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "at frame wait ${mark} the replay differs from the window run:\n"
                        "${difference}")
  endif()
endforeach()

# The game did move: the title's decision was seen, with the seed the window run was given.
string(JSON scene GET "${window}" scene)
string(JSON seed GET "${window}" seed)
string(JSON x GET "${window}" party x)
string(JSON y GET "${window}" party y)
message("at frame wait ${frames}: scene ${scene}, the hero at ${x},${y}")
if(scene EQUAL 6)
  message(FATAL_ERROR "the window run never left the title: its keys were not seen")
endif()
if(NOT seed EQUAL 1234)
  message(FATAL_ERROR "the replay's seed is ${seed}, not the recording's 1234")
endif()

# A seed given on the replay's command line wins over the header's.
execute_process(
  COMMAND ${ZANPLAY} --headless --game game --input ${WORK}/window/keys.txt --seed 99 --frames 10
          --dump-state own-seed.json
  WORKING_DIRECTORY ${WORK}/replay RESULT_VARIABLE status ERROR_VARIABLE err)
file(READ ${WORK}/replay/own-seed.json own)
string(JSON seed GET "${own}" seed)
if(NOT status EQUAL 0 OR NOT seed EQUAL 99)
  message(FATAL_ERROR "a replay with --seed 99: status ${status}, seed ${seed}\n${err}")
endif()
