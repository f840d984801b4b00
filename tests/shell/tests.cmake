# The shell's in-process tests: one binary that carries the shell's
# resources and plays the module itself (DllMain attaches the executable).
include(${CMAKE_CURRENT_LIST_DIR}/../support/support.cmake)

tessimo_add_test(NAME shell_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shell_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_test.h
    ${CMAKE_CURRENT_LIST_DIR}/stl_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stl_files.h
    ${CMAKE_CURRENT_LIST_DIR}/options_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help_about_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module_entry_test.cpp
    # the module's entry points, so that DllMain and acrxEntryPoint run here
    ${PROJECT_SOURCE_DIR}/shell/entry_points.cpp
  LIBS tessimo_shell tessimo_test_support ${CMAKE_DL_LIBS})
if(TARGET shell_test)
  target_include_directories(shell_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  mfc_add_resources(shell_test ${PROJECT_SOURCE_DIR}/shell/Tessimo.rc)
  # The help test finds Tessimo.chm beside the executable.
  add_dependencies(shell_test tessimo_module_files)
endif()

# The end-to-end tests of the module (arxhost + Tessimo.arx); guarded, so a
# second include from tests/CMakeLists.txt changes nothing.
include(${CMAKE_CURRENT_LIST_DIR}/../host/e2e_tests.cmake)
