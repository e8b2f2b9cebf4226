# Runs the player headless on a minimal game folder and checks exit statuses and written files.
# Variables: ZANPLAY (the program), WORK (a scratch folder), DEMO (the built demo game).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
file(COPY ${DEMO}/ZAN_RT.ldb ${DEMO}/ZAN_RT.lmt ${DEMO}/Map0001.lmu DESTINATION ${WORK}/game)
file(WRITE ${WORK}/game/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=Headless\n")

# Runs a whole command (the program, perhaps behind `cmake -E env`).
function(expect_run expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "${ARGN}: status ${status}, expected ${expected}\n${out}\n${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_status expected)
  expect_run(${expected} ${ZANPLAY} ${ARGN})
  set(last_err "${last_err}" PARENT_SCOPE)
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
if(NOT members MATCHES "^\\[ *1 *\\]$" OR actorName STREQUAL "" OR NOT actorLevel EQUAL 1
   OR NOT actorHp GREATER 0 OR NOT money EQUAL 0 OR NOT items EQUAL 0 OR NOT switches EQUAL 0
   OR NOT variables EQUAL 0 OR NOT music STREQUAL "(OFF)" OR NOT timerRunning STREQUAL "OFF")
  message(FATAL_ERROR "unexpected game state: ${state}")
endif()

# Headless audio follows the virtual clock into a WAV file: about 2 s of 48 kHz 16-bit stereo
# (the logos restart the frame schedule, which makes a frame or two short).
expect_status(0 --headless --game game --frames 120 --audio-out out.wav)
file(READ ${WORK}/out.wav riff LIMIT 4)
file(SIZE ${WORK}/out.wav wav_size)
if(NOT riff STREQUAL "RIFF" OR wav_size LESS 370000)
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

# A game folder given as a file: said to be no folder.
expect_status(1 --headless --game game/ZAN_RT.ldb --frames 10)
if(NOT last_err MATCHES "zanplay: Game folder is a file, not a folder: .*game/ZAN_RT.ldb")
  message(FATAL_ERROR "a file taken as the game folder: ${last_err}")
endif()
expect_status(1 --headless --game no-such-folder --frames 10)
if(NOT last_err MATCHES "zanplay: Game folder not found: .*no-such-folder")
  message(FATAL_ERROR "a missing game folder: ${last_err}")
endif()

# Missing and damaged data files: the system's messages, status 1.
file(MAKE_DIRECTORY ${WORK}/nodata)
file(WRITE ${WORK}/nodata/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\nGameTitle=NoData\n")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "zanplay: No game in .*/nodata/: there is no ZAN_RT.ldb or ZAN_RT.lmt")
  message(FATAL_ERROR "no message for a folder without a game: ${last_err}")
endif()
file(WRITE ${WORK}/nodata/ZAN_RT.ldb "")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Cannot open file .*ZAN_RT.lmt")
  message(FATAL_ERROR "no message for the missing map tree: ${last_err}")
endif()
file(WRITE ${WORK}/nodata/ZAN_RT.lmt "\x0aNotAMapTree")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Stream read error\n" OR
   NOT last_err MATCHES "zanplay: Stream read error in [^\n]*/nodata/ZAN_RT.lmt\n")
  message(FATAL_ERROR "no message naming the damaged map tree: ${last_err}")
endif()
file(COPY ${DEMO}/ZAN_RT.lmt DESTINATION ${WORK}/nodata)
file(WRITE ${WORK}/nodata/ZAN_RT.ldb "")
expect_status(1 --headless --game nodata --frames 10)
if(NOT last_err MATCHES "NoData: Stream read error\n" OR
   NOT last_err MATCHES "zanplay: Stream read error in [^\n]*/nodata/ZAN_RT.ldb\n")
  message(FATAL_ERROR "no message naming the empty database: ${last_err}")
endif()
# A damaged map unit, read when a new game starts on it.
file(COPY ${DEMO}/ZAN_RT.ldb DESTINATION ${WORK}/nodata)
file(WRITE ${WORK}/nodata/Map0001.lmu "\x0aNotAMapUnit")
# (decision pressed again and again: the title's logos take their time)
set(presses "")
foreach(frame 100 200 300 400 500 600)
  math(EXPR release "${frame} + 2")
  string(APPEND presses "${frame} decision\n${release} -\n")
endforeach()
file(WRITE ${WORK}/newgame.txt "${presses}")
expect_status(1 --headless --game nodata --frames 700 --input newgame.txt)
if(NOT last_err MATCHES "zanplay: Stream read error in [^\n]*/nodata/Map0001.lmu\n")
  message(FATAL_ERROR "no message naming the damaged map unit: ${last_err}")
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
file(COPY ${DEMO}/ZAN_RT.ldb ${DEMO}/ZAN_RT.lmt DESTINATION ${WORK}/bare)
set(ENV{ZANPLAY_RTP} "")
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
expect_status(1 --headless --game bare --frames 10)
if(NOT last_err MATCHES "RunTime Package not found. Install Pakset.exe")
  message(FATAL_ERROR "no runtime package message: ${last_err}")
endif()
# The fixed text names another platform's installer: a second line says what works here.
foreach(way "--rtp DIR" "\\$ZANPLAY_RTP" "RuntimePackagePath in ${WORK}/config/zanplay/settings.ini"
            "FullPackageFlag=1")
  if(NOT last_err MATCHES "\nzanplay: [^\n]*${way}")
    message(FATAL_ERROR "the runtime package message does not name ${way}: ${last_err}")
  endif()
endforeach()

# Text services are checked at start: an unknown code page, a font file that is not there.
# An unknown code page is a bad command line; a known one may be named or numbered.
expect_status(2 --headless --game game --frames 10 --encoding 4242)
if(NOT last_err MATCHES "unknown code page '4242'")
  message(FATAL_ERROR "no message for an unknown code page: ${last_err}")
endif()
expect_status(0 --headless --game game --frames 10 --encoding CP1251)
file(MAKE_DIRECTORY ${WORK}/config/zanplay)
file(WRITE ${WORK}/config/zanplay/settings.ini "[zanplay]\nEncoding=CP1251\n")
expect_status(0 --headless --game game --frames 10)
file(WRITE ${WORK}/config/zanplay/settings.ini "[zanplay]\nEncoding=Cyrillic\n")
expect_status(1 --headless --game game --frames 10)
if(NOT last_err MATCHES "settings.ini: unknown code page 'Cyrillic'")
  message(FATAL_ERROR "no message for an unknown code page in the settings: ${last_err}")
endif()
file(MAKE_DIRECTORY ${WORK}/config/zanplay)
file(WRITE ${WORK}/config/zanplay/settings.ini "[zanplay]\nHalfWidthFont=${WORK}/no-such-font.pcf\n")
expect_status(1 --headless --game game --frames 10)
if(NOT last_err MATCHES "Headless: .*no-such-font")
  message(FATAL_ERROR "no font message: ${last_err}")
endif()
file(REMOVE ${WORK}/config/zanplay/settings.ini)

# Data files whose names differ in case are found; the game folder may be named any way.
file(MAKE_DIRECTORY ${WORK}/sub/lower)
file(COPY ${DEMO}/Map0001.lmu DESTINATION ${WORK}/sub/lower)
file(COPY_FILE ${DEMO}/ZAN_RT.ldb ${WORK}/sub/lower/zan_rt.ldb)
file(COPY_FILE ${DEMO}/ZAN_RT.lmt ${WORK}/sub/lower/Zan_Rt.LMT)
file(WRITE ${WORK}/sub/lower/zan_rt.ini "[ZAN_RT]\nFullPackageFlag=1\n")
foreach(folder sub/lower/. sub/lower// sub/../sub/lower)
  expect_status(0 --headless --game ${folder} --frames 5)
endforeach()

# Scripted-run options without --headless, and a script that is a folder: bad command lines.
expect_status(2 --game game --frames 5 --input f12.txt)
expect_status(2 --game game --frames 5 --audio-out a.wav)
expect_status(2 --headless --game game --frames 5 --input game)
if(NOT last_err MATCHES "input script game is a folder")
  message(FATAL_ERROR "a folder taken as an input script: ${last_err}")
endif()

# Frame statistics for long runs: a line every 600 frame waits, the longest frame's work in
# microseconds (well under a second on any machine), none for a part of 600 at the end.
expect_status(0 --headless --game game --frames 1300 --frame-stats frames.txt)
file(STRINGS ${WORK}/frames.txt stats)
list(LENGTH stats stat_lines)
list(GET stats 0 first)
list(GET stats -1 last)
if(NOT stat_lines EQUAL 2 OR NOT first MATCHES "^600 [0-9]+$" OR NOT last MATCHES "^1200 [0-9]+$")
  message(FATAL_ERROR "frames.txt: ${stats}")
endif()
string(REGEX REPLACE "^[0-9]+ " "" longest "${last}")
if(longest GREATER_EQUAL 1000000)
  message(FATAL_ERROR "frames.txt: a frame of ${longest} us")
endif()

# Output files that cannot be written: refused before the run, the file named, status 1; a
# file due after the last frame wait is a bad command line.
set(bad_outputs
  "--dump-state|no/s.json|Cannot write file no/s.json: there is no folder no"
  "--dump-state|game|Cannot write file game: it is a folder"
  "--screenshot|5:no/a.png|Cannot write file no/a.png: there is no folder no"
  "--screenshot|5:game|Cannot write file game: it is a folder"
  "--dump-state-at|5:no/m.json|Cannot write file no/m.json: there is no folder no"
  "--audio-out|no/a.wav|Cannot write file no/a.wav: there is no folder no"
  "--audio-out|game|Cannot write file game: it is a folder"
  "--frame-stats|no/f.txt|Cannot write file no/f.txt: there is no folder no")
foreach(case IN LISTS bad_outputs)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 option)
  list(GET fields 1 value)
  list(GET fields 2 expected)
  expect_status(1 --headless --game game --frames 10 ${option} ${value})
  if(NOT last_err MATCHES "^zanplay: ${expected}\n$")
    message(FATAL_ERROR "${option} ${value}: ${last_err}")
  endif()
endforeach()
expect_status(2 --headless --game game --frames 10 --screenshot 11:late.png)
if(NOT last_err MATCHES "late.png is due at frame 11, after the run ends")
  message(FATAL_ERROR "a screenshot after the run: ${last_err}")
endif()

# The same script twice, with keys that change the state, gives the same files byte for byte;
# a dump at the last frame wait is the dump at the end.
file(WRITE ${WORK}/keys.txt "30 decision\n32 -\n50 down,shift\n70 f12\n71 -\n100 right\n")
foreach(run a b)
  expect_status(0 --headless --game game --frames 150 --input keys.txt --screenshot 40:${run}1.png
                --screenshot 140:${run}2.png --dump-state-at 90:${run}-mid.json
                --dump-state-at 150:${run}-last.json --dump-state ${run}.json
                --audio-out ${run}.wav)
endforeach()
foreach(file 1.png 2.png -mid.json .json .wav)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a${file} ${WORK}/b${file}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "two runs of one script differ in a${file} and b${file}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a.json ${WORK}/a-last.json
                RESULT_VARIABLE differ)
file(READ ${WORK}/a-mid.json state)
string(JSON resets GET "${state}" resets)
if(differ OR NOT resets EQUAL 2)
  message(FATAL_ERROR "--dump-state-at: ${state}")
endif()

# No display: the window backend refuses to run invisibly unless its driver is asked for.
expect_run(1 ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
           --unset=SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
           ${ZANPLAY} --game game --frames 5 Window)
if(NOT last_err MATCHES "zanplay: (no display|Display Error)")
  message(FATAL_ERROR "no message without a display: ${last_err}")
endif()

# SIGINT and SIGTERM end a window run as they end a headless one: 128 plus the signal, with the
# state dump written.
foreach(case "INT|130" "TERM|143")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 signal)
  list(GET case 1 expected)
  foreach(mode "--headless" "Window")
    file(REMOVE ${WORK}/signal.json)
    if(mode STREQUAL "--headless")
      set(run "${ZANPLAY} --headless --game game --dump-state signal.json")
    else()
      set(run "${ZANPLAY} --game game --dump-state signal.json x y Window")
    endif()
    # A run the signal does not end is killed after 10 seconds (status 137).
    file(WRITE ${WORK}/signal.sh
         "${run} &\nplayer=$!\nsleep 2\nkill -${signal} $player\n"
         "i=0\nwhile kill -0 $player 2>/dev/null && [ $i -lt 50 ]; do sleep 0.2; i=$((i+1)); done\n"
         "kill -KILL $player 2>/dev/null\nwait $player\n")
    expect_run(${expected} ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
               ASAN_OPTIONS=detect_leaks=0 sh signal.sh)
    if(NOT EXISTS ${WORK}/signal.json)
      message(FATAL_ERROR "SIG${signal} in a ${mode} run: no state dump")
    endif()
  endforeach()
endforeach()
