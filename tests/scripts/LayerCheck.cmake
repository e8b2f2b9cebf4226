# scripts/check-layers on small planted trees: a clean tree passes, each bad include fails with a
# message naming the file.
set(table ${SOURCE}/docs/architecture.md)

function(tree name file text)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(COPY ${table} DESTINATION ${root}/docs)
  file(WRITE ${root}/src/ui/TCodePage.h "#pragma once\n")
  file(WRITE ${root}/src/data/TLcfMap.h "#pragma once\n")
  file(WRITE ${root}/src/field/TLcfgMap.h "#pragma once\n")
  file(WRITE ${root}/src/script/TLcfgScripter.h "#pragma once\n")
  file(WRITE ${root}/${file} "${text}")
  set(root ${root} PARENT_SCOPE)
endfunction()

function(expect name file text status message)
  tree(${name} ${file} "${text}")
  execute_process(COMMAND ${SOURCE}/scripts/check-layers ${root}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL status OR NOT err MATCHES "${message}")
    message(FATAL_ERROR "${name}: status ${rc}, expected ${status}; stderr: ${err}")
  endif()
endfunction()

expect(clean src/field/TLcfgMap.cpp "#include \"ui/TCodePage.h\"\n#include \"data/TLcfMap.h\"\n" 0 "")
expect(data_up src/data/TLcfMap.cpp "#include \"ui/TCodePage.h\"\n" 1
       "src/data/TLcfMap.cpp:1: .*zan_data may not include zan_ui")
expect(sdl_outside src/graphics/TBlit.cpp "#include <SDL.h>\n" 1
       "src/graphics/TBlit.cpp:1: .*SDL header outside")
expect(sdl_in_test tests/graphics/BlitTest.cpp "#include <SDL2/SDL.h>\n" 1 "SDL header outside")
expect(freetype_in_sdl src/platform/sdl/TSdl.cpp "#include <ft2build.h>\n" 1
       "FreeType header outside")
expect(sdl_in_backend src/platform/sdl/TSdl.cpp "#include <SDL.h>\n" 0 "")

# Inside the game library the folders run one way: the interpreter may use the field, the field
# may not use the interpreter, and a table whose folders include each other is refused.
expect(game_down src/script/TLcfgScripter.cpp "#include \"field/TLcfgMap.h\"\n" 0 "")
expect(game_up src/field/TLcfgMap.cpp "#include \"script/TLcfgScripter.h\"\n" 1
       "src/field/TLcfgMap.cpp:1: .*src/field may not include src/script")
tree(game_cycle src/field/TLcfgMap.cpp "#include \"ui/TCodePage.h\"\n")
file(READ ${root}/docs/architecture.md text)
string(REPLACE "| src/state | src/context |" "| src/state | src/context, src/field |" text "${text}")
file(WRITE ${root}/docs/architecture.md "${text}")
execute_process(COMMAND ${SOURCE}/scripts/check-layers ${root} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "run in a cycle: .*src/state -> src/field")
  message(FATAL_ERROR "game_cycle: status ${rc}, expected 1; stderr: ${err}")
endif()
