# tessimo_test_support: the fixture and mesh builders shared by the module's
# unit tests (toolkit and shell). Included by each tests.cmake that needs it;
# defined once.
include_guard(GLOBAL)
if(TESSIMO_BUILD_TESTS AND NOT TARGET tessimo_test_support)
  add_library(tessimo_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drawing_test.h
    ${CMAKE_CURRENT_LIST_DIR}/mesh_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_fixtures.h
  )
  target_include_directories(tessimo_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(tessimo_test_support PUBLIC acdb acad mfc opennurbs GTest::gtest)
endif()
