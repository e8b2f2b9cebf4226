# Plays the demo's route headless twice, once writing its audio to a WAV file and once without,
# where nobody hears the music and none is rendered: every state dump and every screenshot must
# come out byte for byte the same. Variables: ZANPLAY, DEMO (the built game folder), WORK
# (scratch), KEYS and MARKS (from RouteToKeys.cmake), WAVE_PEAK (the wave_peak tool).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/heard ${WORK}/unheard)

include(${CMAKE_CURRENT_LIST_DIR}/MarksToArgs.cmake)
set(outputs)
foreach(run heard unheard)
  # A game folder each: the route saves, and a save changes the title and the save screen.
  file(COPY ${DEMO}/ DESTINATION ${WORK}/${run}-game)
  zan_marks_to_args(${MARKS} ${WORK}/${run}/ ${WORK}/${run}/ marked shots)
  set(args --headless --game ${WORK}/${run}-game --input ${KEYS} --seed 1 ${marked})
  if(run STREQUAL "heard")
    list(APPEND args --audio-out ${WORK}/heard.wav)
  endif()
  execute_process(COMMAND ${ZANPLAY} ${args} TestPlay RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "zanplay (${run}) ended with status ${status}: ${err}")
  endif()
endforeach()

# The WAV holds the whole run: the heard run did render.
file(SIZE ${WORK}/heard.wav wav_size)
if(wav_size LESS 1000000)
  message(FATAL_ERROR "heard.wav holds only ${wav_size} bytes")
endif()
# Its tunes and sounds are heard (a peak of a tenth of full scale at least) and none is clipped.
execute_process(COMMAND ${WAVE_PEAK} ${WORK}/heard.wav RESULT_VARIABLE status OUTPUT_VARIABLE peak
                ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "heard.wav cannot be read: ${err}")
endif()
if(peak LESS 3277 OR peak GREATER_EQUAL 32767)
  message(FATAL_ERROR "heard.wav peaks at ${peak} of 32768: silent or clipped")
endif()

file(GLOB written RELATIVE ${WORK}/heard ${WORK}/heard/*)
list(LENGTH written count)
if(count LESS 4)
  message(FATAL_ERROR "the heard run wrote only: ${written}")
endif()
set(problems "")
foreach(name IN LISTS written)
  if(NOT EXISTS ${WORK}/unheard/${name})
    string(APPEND problems "${name}: not written without --audio-out\n")
    continue()
  endif()
  file(SHA256 ${WORK}/heard/${name} heard_hash)
  file(SHA256 ${WORK}/unheard/${name} unheard_hash)
  if(NOT heard_hash STREQUAL unheard_hash)
    string(APPEND problems "${name}: differs without --audio-out\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
