# The soak script's own check: the player keeping memory every frame on purpose (2 kB, so that
# even a slow machine grows past the limit) fails it, and for its memory (not for ending early).
# A quarter of a minute, measured from the fourth second, on the soak's own copy of the demo, in
# which random keys stay in the game.
foreach(var SOAK ZANPLAY ZANDATA DEMO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SoakSeesLeak.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SOAK_PLAYER=${ZANPLAY} SOAK_GAME=${DEMO} SOAK_ZANDATA=${ZANDATA}
          SOAK_SEED=4 SOAK_BASELINE_SECONDS=4 SOAK_SAMPLE_SECONDS=1 ${SOAK} 0.25 --leak-per-frame 2048
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the soak passed a player that leaks:\n${err}")
endif()
if(NOT err MATCHES "soak: FAILED: RSS grew more than 5%")
  message(FATAL_ERROR "the soak failed, but not for the memory:\n${err}")
endif()
if(err MATCHES "ended by itself")
  message(FATAL_ERROR "the player ended by itself during the soak:\n${err}")
endif()
message(STATUS "${err}")
