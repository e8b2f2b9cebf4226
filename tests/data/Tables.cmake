# Tests of the database's record tables.
set(ZAN_DATA_TABLE_TESTS
  ${CMAKE_CURRENT_SOURCE_DIR}/TablesDefaultsTest.cpp
)
