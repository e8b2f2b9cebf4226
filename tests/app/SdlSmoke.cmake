# The SDL backend on a virtual X server shows what the headless run draws, filling its window or
# screen as the settings say: the settled title of the demo game, captured from the X screen.
# Variables: ZANPLAY, MATCH (window_match), WITH_XVFB (WithXvfb.sh), DEMO (the built demo game),
# WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A copy of its own: a save another test leaves in the demo game would change the title.
file(COPY ${DEMO}/ DESTINATION ${WORK}/game)
set(DEMO ${WORK}/game)
find_program(XWD xwd)
if(NOT XWD)
  message(FATAL_ERROR "xwd not found: scripts/setup installs it (package x11-apps)")
endif()
execute_process(
  COMMAND ${ZANPLAY} --headless --game ${DEMO} --frames 130 --screenshot 120:headless.png
          TestPlay ShowTitle Window
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "headless run: status ${status}")
endif()

# Each case: the screen, the words after "TestPlay ShowTitle", and where the board must be.
# The doubled window is centred on the screen; full screen, the board fills a screen three times
# its size even with no window manager to make the window that large.
set(cases "window|800x600|Window|2 80 60" "full-screen|960x720|FullScreen|3 0 0")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 screen)
  list(GET case 2 mode)
  list(GET case 3 place)
  # The screen is looked at until it shows the title (about a second after start, longer on a
  # busy machine), then the player is closed; it ends by itself after 20 seconds.
  file(WRITE ${WORK}/${name}.sh
       "${ZANPLAY} --game ${DEMO} --frames 1200 TestPlay ShowTitle ${mode} &\n"
       "player=$!\n"
       "while kill -0 $player 2>/dev/null; do\n"
       "  sleep 0.2\n"
       "  ${XWD} -root -silent > ${name}.xwd || break\n"
       "  if ${MATCH} ${name}.xwd headless.png ${place} > ${name}.txt; then\n"
       "    kill $player; wait $player; exit 0\n"
       "  fi\n"
       "done\n"
       "wait $player\n"
       "echo \"the player ended (status $?) and the screen never showed the title:\"\n"
       "cat ${name}.txt\n"
       "exit 1\n")
  execute_process(
    COMMAND ${WITH_XVFB} ${screen} sh ${name}.sh
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(status EQUAL 77)
    message("${out}")  # "SKIPPED: ...", which the test's properties turn into a skip
    return()
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the board is not where it belongs (${place}): ${out}\n${err}")
  endif()
endforeach()
