# tessimo_test_support: the fixtures, mesh builders, STL files and the test
# entity class shared by the module's and the host's tests. Included by
# tests/CMakeLists.txt.
add_library(tessimo_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_test.h
  ${CMAKE_CURRENT_LIST_DIR}/mesh_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_fixtures.h
  ${CMAKE_CURRENT_LIST_DIR}/stl_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stl_files.h
  ${CMAKE_CURRENT_LIST_DIR}/test_custom_entity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_custom_entity.h
)
target_link_libraries(tessimo_test_support PUBLIC test_helpers acdb acad mfc opennurbs GTest::gtest)
