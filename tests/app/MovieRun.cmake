# The real program, headless, on the movie fixture game: the event plays our test movie over the
# field; the dump shows it while it plays and not after, and its tone is in --audio-out.
# Variables: ZANPLAY, FIXTURE (movie_fixture_game), MOVIE (Test.avi), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${FIXTURE} ${WORK}/game ${MOVIE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "movie_fixture_game ended with status ${status}")
endif()
# New Game at once; the field's event then plays the movie from about frame 145 to 265.
file(WRITE ${WORK}/keys.txt "40 decision\n42 -\n")
execute_process(
  COMMAND ${ZANPLAY} --headless --game ${WORK}/game --frames 400 --input ${WORK}/keys.txt
          --dump-state-at 200:during.json --dump-state after.json --screenshot 200:during.png
          --audio-out ${WORK}/out.wav TestPlay HideTitle
  RESULT_VARIABLE status ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zanplay ended with status ${status}: ${err}")
endif()

file(READ ${WORK}/during.json during)
string(JSON file ERROR_VARIABLE missing GET "${during}" movie file)
if(missing)
  message(FATAL_ERROR "no movie plays at frame 200: ${during}")
endif()
foreach(key_value x=80 y=60 width=160 height=120)
  string(REPLACE "=" ";" kv ${key_value})
  list(GET kv 0 key)
  list(GET kv 1 want)
  string(JSON got GET "${during}" movie ${key})
  if(NOT got EQUAL want)
    message(FATAL_ERROR "movie ${key} is ${got}, not ${want}")
  endif()
endforeach()
string(JSON frame GET "${during}" movie frame)
if(NOT file STREQUAL "Test.avi" OR frame LESS 1 OR frame GREATER 50)
  message(FATAL_ERROR "movie at frame 200: ${file}, picture ${frame}")
endif()
file(READ ${WORK}/after.json after)
string(JSON movie TYPE "${after}" movie)
if(NOT movie STREQUAL "NULL")
  message(FATAL_ERROR "a movie still plays at the end: ${after}")
endif()

# The game itself is silent: the tone is the movie's. 16-bit stereo at 48 kHz after a 44-byte
# header, 800 frames a frame wait: the tenth of a second before frame 190 holds samples far from
# zero.
math(EXPR offset "44 + 4 * (190 * 800 - 4800)")
file(READ ${WORK}/out.wav samples OFFSET ${offset} LIMIT 19200 HEX)
string(REGEX MATCHALL "[0-9a-f][0-9a-f][0-9a-f][0-9a-f]" words "${samples}")
set(loud 0)
foreach(w IN LISTS words)
  # Little-endian: the high byte second; loud when the level is beyond an eighth of full scale.
  string(SUBSTRING ${w} 2 2 high)
  if(NOT high MATCHES "^(0[0-f]|f[0-f])$")
    math(EXPR loud "${loud} + 1")
  endif()
endforeach()
if(loud LESS 1000)
  message(FATAL_ERROR "the movie's tone is not in out.wav (${loud} loud samples at ${offset})")
endif()

# A damaged movie ends the run with the movie player's error and status 1, the game's title
# before it.
file(WRITE ${WORK}/Broken.avi "RIFF and then no movie at all")
execute_process(COMMAND ${FIXTURE} ${WORK}/broken ${WORK}/Broken.avi RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "movie_fixture_game ended with status ${status}")
endif()
execute_process(
  COMMAND ${ZANPLAY} --headless --game ${WORK}/broken --frames 400 --input ${WORK}/keys.txt
          TestPlay HideTitle
  RESULT_VARIABLE status ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
if(NOT status EQUAL 1 OR NOT err MATCHES "Movie: DirectShow Error\\(Invalid data found when processing input\\)")
  message(FATAL_ERROR "a damaged movie: status ${status}, ${err}")
endif()
