# A data file dumped to JSON and built again comes back byte for byte.
# Variables: ZANDATA (the tool), FILE (the data file), WORK (a scratch folder).
get_filename_component(_name ${FILE} NAME)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${ZANDATA} dump ${FILE} OUTPUT_FILE ${WORK}/${_name}.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zandata dump ${FILE}: status ${status}")
endif()
execute_process(COMMAND ${ZANDATA} build ${WORK}/${_name}.json ${WORK}/${_name}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zandata build of the dump of ${FILE}: status ${status}")
endif()
file(SHA256 ${FILE} before)
file(SHA256 ${WORK}/${_name} after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "${_name} changed in a dump and build round trip")
endif()
