# arxhost end to end: two small test modules and a GoogleTest driver that
# runs arxhost on scripts and checks the transcript and exit status.
foreach(variant a b)
  set(module arxhost_test_module_${variant})
  add_library(${module} MODULE ${CMAKE_CURRENT_LIST_DIR}/arxhost_test_module.cpp)
  target_link_libraries(${module} PRIVATE acad acdb mfc)
  # Named like a real module: <name>.arx beside arxhost.
  set_target_properties(${module} PROPERTIES PREFIX "" SUFFIX ".arx")
  if(variant STREQUAL "b")
    target_compile_definitions(${module} PRIVATE ARXHOST_TEST_MODULE_B=1)
  endif()
endforeach()

# SAVEAS in-process, on drawings the test builds.
tessimo_add_test(NAME arxhost_saveas_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/arxhost_saveas_test.cpp
  LIBS arxhost_core tessimo_test_support)

tessimo_add_test(NAME arxhost_e2e_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/arxhost_e2e_test.cpp
  LIBS test_helpers)
add_dependencies(arxhost_e2e_test arxhost arxhost_test_module_a arxhost_test_module_b)

# The mesh readers end to end: a test-only module (never installed) whose
# commands pick and select meshes with the toolkit, run by arxhost on a
# drawing that ezdxf writes, and held against ezdxf's reading of it.
add_library(mesh_test_module MODULE ${CMAKE_CURRENT_LIST_DIR}/mesh_test_module.cpp)
target_link_libraries(mesh_test_module PRIVATE toolkit)
set_target_properties(mesh_test_module PROPERTIES PREFIX "" SUFFIX ".arx")

tessimo_add_test(NAME mesh_reader_e2e_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mesh_reader_e2e_test.cpp
  LIBS test_helpers)
add_dependencies(mesh_reader_e2e_test arxhost mesh_test_module)
target_compile_definitions(mesh_reader_e2e_test PRIVATE
  MESH_ORACLE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/mesh_ezdxf.py"
  ACIS_EZDXF_SCRIPT="${PROJECT_SOURCE_DIR}/platform/arx/acis/acis_ezdxf.py")
