# Runs the player headless on a minimal game folder and checks exit statuses and written files.
# Variables: ZANPLAY (the program), WORK (a scratch folder), DEMO (the built demo game).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
file(COPY ${DEMO}/ZAN_RT.ldb ${DEMO}/ZAN_RT.lmt ${DEMO}/Map0001.lmu DESTINATION ${WORK}/game)
file(WRITE ${WORK}/game/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Headless\n")

function(expect_status expected)
  execute_process(COMMAND ${ZANPLAY} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "zanplay ${ARGN}: status ${status}, expected ${expected}\n${out}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

expect_status(0 --headless --game game --frames 120 --screenshot 60:shot.png --dump-state state.json)
file(READ ${WORK}/shot.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "shot.png is no PNG: ${signature}")
endif()
file(READ ${WORK}/state.json state)
string(JSON frames GET "${state}" frames)
string(JSON scene GET "${state}" scene)
string(JSON frameCount GET "${state}" frameCount)
# The title shows its logos in frame loops of its own: one main-loop frame has begun.
if(NOT frames EQUAL 120 OR NOT scene EQUAL 6 OR NOT frameCount EQUAL 1)
  message(FATAL_ERROR "unexpected state: ${state}")
endif()

# The game state of a new game: the start party, its actors, no money, no timer, silence.
string(JSON members GET "${state}" members)
string(JSON actorName GET "${state}" actors 0 name)
string(JSON actorLevel GET "${state}" actors 0 level)
string(JSON actorHp GET "${state}" actors 0 hp)
string(JSON money GET "${state}" money)
string(JSON items LENGTH "${state}" items)
string(JSON switches LENGTH "${state}" switches)
string(JSON variables LENGTH "${state}" variables)
string(JSON music GET "${state}" music file)
string(JSON timerRunning GET "${state}" timer running)
if(NOT members MATCHES "^\\[ *1 *\\]$" OR NOT actorName STREQUAL "Zan" OR NOT actorLevel EQUAL 1
   OR NOT actorHp GREATER 0 OR NOT money EQUAL 0 OR NOT items EQUAL 0 OR NOT switches EQUAL 0
   OR NOT variables EQUAL 0 OR NOT music STREQUAL "(OFF)" OR NOT timerRunning STREQUAL "OFF")
  message(FATAL_ERROR "unexpected game state: ${state}")
endif()

# Headless audio follows the virtual clock into a WAV file: 2 s of 48 kHz 16-bit stereo.
expect_status(0 --headless --game game --frames 120 --audio-out out.wav)
file(READ ${WORK}/out.wav riff LIMIT 4)
file(SIZE ${WORK}/out.wav wav_size)
if(NOT riff STREQUAL "RIFF" OR wav_size LESS 380000)
  message(FATAL_ERROR "out.wav: '${riff}', ${wav_size} bytes")
endif()

# F12 returns to the start: the frame count starts again.
file(WRITE ${WORK}/f12.txt "# reset half-way\n60 f12\n61 -\n")
expect_status(0 --headless --game game --frames 120 --input f12.txt --dump-state reset.json)
file(READ ${WORK}/reset.json state)
string(JSON frameCount GET "${state}" frameCount)
string(JSON resets GET "${state}" resets)
if(NOT resets EQUAL 2 OR NOT frameCount LESS 60)
  message(FATAL_ERROR "F12 did not reset: ${state}")
endif()

# Missing and damaged data files: the system's messages, status 1.
file(MAKE_DIRECTORY ${WORK}/nodata)
file(WRITE ${WORK}/nodata/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=NoData\n")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Cannot open file .*ZAN_RT.lmt")
  message(FATAL_ERROR "no message for the missing map tree: ${last_err}")
endif()
file(WRITE ${WORK}/nodata/ZAN_RT.lmt "\x0aNotAMapTree")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Stream read error")
  message(FATAL_ERROR "no message for the damaged map tree: ${last_err}")
endif()
file(COPY ${DEMO}/ZAN_RT.lmt DESTINATION ${WORK}/nodata)
file(WRITE ${WORK}/nodata/ZAN_RT.ldb "")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Stream read error")
  message(FATAL_ERROR "no message for the empty database: ${last_err}")
endif()

# Bad command lines and scripts: status 2.
expect_status(2 --headless --frames)
expect_status(2 --headless --bogus)
file(WRITE ${WORK}/bad.txt "10 down\n20 sideways\n")
expect_status(2 --headless --game game --input bad.txt)
if(NOT last_err MATCHES "line 2")
  message(FATAL_ERROR "the script error names no line: ${last_err}")
endif()
expect_status(0 --help)

# No runtime package and no full-package flag: the start-up message, status 1.
file(MAKE_DIRECTORY ${WORK}/bare)
set(ENV{ZANPLAY_RTP} "")
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
expect_status(1 --headless --game bare --frames 10)
if(NOT last_err MATCHES "RunTime Package not found")
  message(FATAL_ERROR "no runtime package message: ${last_err}")
endif()

# Text services are checked at start: an unknown code page, a font file that is not there.
expect_status(1 --headless --game game --frames 10 --encoding 4242)
file(MAKE_DIRECTORY ${WORK}/config/zanplay)
file(WRITE ${WORK}/config/zanplay/settings.ini "[zanplay]\nHalfWidthFont=${WORK}/no-such-font.pcf\n")
expect_status(1 --headless --game game --frames 10)
if(NOT last_err MATCHES "Headless: .*no-such-font")
  message(FATAL_ERROR "no font message: ${last_err}")
endif()
