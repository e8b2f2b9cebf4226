# Tests of the database's record tables.
set(ZAN_DATA_TABLE_TESTS
  ${CMAKE_CURRENT_SOURCE_DIR}/TablesDefaultsTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TablesRulesTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TablesAnimationTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TablesMalformedTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ConstructionTest.cpp
)
