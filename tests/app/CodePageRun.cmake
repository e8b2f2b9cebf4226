# A game that does not name its code page: the player decides it from the database's texts and
# says so; --encoding and the game's ZAN_RT.ini decide instead when they say.
# Variables: ZANPLAY, ZANDATA (the data tool), DEMO (the built demo game), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
file(COPY ${DEMO}/ZAN_RT.lmt ${DEMO}/Map0001.lmu DESTINATION ${WORK}/game)
file(WRITE ${WORK}/game/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\n")

# The demo's database with a Japanese hero, written in code page 932.
execute_process(COMMAND ${ZANDATA} dump ${DEMO}/ZAN_RT.ldb OUTPUT_FILE ${WORK}/db.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zandata dump: status ${status}")
endif()
file(READ ${WORK}/db.json db)
set(hero "アレックス")
string(JSON db SET "${db}" actors 0 name "\"${hero}\"")
string(JSON db SET "${db}" actors 0 title "\"ランプ係\"")
file(WRITE ${WORK}/db.json "${db}")
execute_process(COMMAND ${ZANDATA} build ${WORK}/db.json ${WORK}/game/ZAN_RT.ldb --encoding 932
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zandata build: status ${status}: ${err}")
endif()

# run(NAME ARGS...): a short headless run; its stderr in NAME_err, the hero's name as the player
# read it in NAME_hero.
function(run name)
  execute_process(COMMAND ${ZANPLAY} --headless --game game --frames 60 --dump-state ${name}.json
                          ${ARGN}
                  RESULT_VARIABLE status ERROR_VARIABLE err WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: status ${status}\n${err}")
  endif()
  file(READ ${WORK}/${name}.json state)
  string(JSON got GET "${state}" actors 0 name)
  set(${name}_err "${err}" PARENT_SCOPE)
  set(${name}_hero "${got}" PARENT_SCOPE)
endfunction()

run(decided)
if(NOT decided_err MATCHES "code page 932" OR NOT decided_hero STREQUAL hero)
  message(FATAL_ERROR "decided: '${decided_hero}'\n${decided_err}")
endif()

run(told --encoding 1252)
if(told_err MATCHES "code page" OR told_hero STREQUAL hero)
  message(FATAL_ERROR "--encoding 1252: '${told_hero}'\n${told_err}")
endif()

file(WRITE ${WORK}/game/ZAN_RT.ini "[ZAN_RT]\nFullPackageFlag=1\nEncoding=1251\n")
run(named)
if(named_err MATCHES "code page" OR named_hero STREQUAL hero OR named_hero STREQUAL told_hero)
  message(FATAL_ERROR "Encoding=1251: '${named_hero}'\n${named_err}")
endif()
