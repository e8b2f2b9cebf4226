# cmake -DCOMMAND=... -DMESSAGE=regex -P ExpectFailure.cmake: the command must exit with status 1
# and print a message matching the regex on stderr.
separate_arguments(_command UNIX_COMMAND "${COMMAND}")
execute_process(COMMAND ${_command} RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET)
if(NOT _rc EQUAL 1)
  message(FATAL_ERROR "exit status ${_rc}, expected 1")
endif()
if(NOT _err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "stderr \"${_err}\" does not match \"${MESSAGE}\"")
endif()
