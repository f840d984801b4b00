# End-to-end tests of the module: the built arxhost loads the built
# Tessimo.arx and runs scripts; the saved DXF files are read back with the
# host's DXF reader (and ezdxf, when the system Python has it).
tessimo_add_test(NAME e2e_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/e2e_test.cpp
  LIBS tessimo_test_support dxfio acad acdb mfc util ${CMAKE_DL_LIBS})
target_compile_definitions(e2e_test PRIVATE
  TESSIMO_CHECK_DXF_SCRIPT="${PROJECT_SOURCE_DIR}/host/dxf/check_dxf.py"
  TESSIMO_MAKE_KINDS_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/dxf_make_kinds.py"
  TESSIMO_MAKE_EZDXF_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/dxf_make_ezdxf.py")
# The tests run what was built: the host, the module, its menu and help.
add_dependencies(e2e_test arxhost Tessimo tessimo_module_files)
