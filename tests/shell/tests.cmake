# The shell's in-process tests: one binary that carries the shell's
# resources and plays the module itself (DllMain attaches the executable).

tessimo_add_test(NAME shell_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shell_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_test.h
    ${CMAKE_CURRENT_LIST_DIR}/options_dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/help_about_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module_entry_test.cpp
    # the module's entry points, so that DllMain and acrxEntryPoint run here
    ${PROJECT_SOURCE_DIR}/shell/entry_points.cpp
  LIBS tessimo_shell tessimo_test_support ${CMAKE_DL_LIBS})
target_include_directories(shell_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
mfc_add_resources(shell_test ${PROJECT_SOURCE_DIR}/shell/Tessimo.rc)
# The help test finds Tessimo.chm beside the executable.
add_dependencies(shell_test tessimo_module_files)
