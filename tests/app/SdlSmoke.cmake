# The SDL backend in a window under a virtual X server shows what the headless run draws: the
# settled title of the demo game, captured from the screen, not a blank window.
# Variables: ZANPLAY, MATCH (window_match), XVFB_RUN, DEMO (the built demo game), WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${ZANPLAY} --headless --game ${DEMO} --frames 130 --screenshot 120:headless.png
          TestPlay Window
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "headless run: status ${status}")
endif()
# The window shows the title after about 60 frames (a second); it is captured after three.
file(WRITE ${WORK}/run.sh "${ZANPLAY} --game ${DEMO} --frames 420 TestPlay Window &\n"
     "sleep 3\nxwd -root -silent > screen.xwd\nwait $!\n")
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 800x600x24" sh run.sh
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "SDL run: status ${status}\n${err}")
endif()
execute_process(COMMAND ${MATCH} screen.xwd headless.png
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window does not show the title: ${out}")
endif()
