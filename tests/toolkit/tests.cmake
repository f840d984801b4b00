# The drawing toolkit's unit tests (included by tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/../support/support.cmake)

tessimo_add_test(NAME toolkit_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/error_status_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_append_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_colors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_properties_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_utils_test.cpp
  # the host's own _dxfin and _zoom for the DXF import
  LIBS toolkit tessimo_test_support arxhost_core)

# Failures provoked through link-time seams, in a program of their own so
# that no other test runs over the seams.
tessimo_add_test(NAME toolkit_fault_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fault_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_seams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_seams.h
  LIBS toolkit tessimo_test_support ${CMAKE_DL_LIBS})
