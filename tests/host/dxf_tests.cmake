# Tests of the stand-in host's DXF files (host/dxf). Included by
# tests/CMakeLists.txt; paths are relative to this file so that it works
# from any including project.
set(DXF_TEST_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DXF_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../../host/dxf)

tessimo_add_test(NAME dxf_test
  SOURCES
    ${DXF_TEST_DIR}/dxf_group_io_test.cpp
    ${DXF_TEST_DIR}/dxf_document_test.cpp
    ${DXF_TEST_DIR}/dxf_file_test.cpp
    ${DXF_TEST_DIR}/dxf_ezdxf_test.cpp
    ${DXF_TEST_DIR}/dxf_kinds_test.cpp
    ${DXF_TEST_DIR}/dxf_kept_test.cpp
    ${DXF_TEST_DIR}/dxf_blocks_test.cpp
    ${DXF_TEST_DIR}/dxf_spline_ezdxf_test.cpp
    ${DXF_TEST_DIR}/dxf_whole_test.cpp
  LIBS dxfio tessimo_test_support)
# The tests also reach the library's inner pieces (writer, tokenizer,
# content), and find their fixtures and the outside checker by path.
target_include_directories(dxf_test PRIVATE ${DXF_SOURCE_DIR} ${DXF_TEST_DIR})
target_compile_definitions(dxf_test PRIVATE
  DXF_FIXTURE_DIR="${DXF_TEST_DIR}/dxf_fixtures"
  DXF_CHECKER="${DXF_SOURCE_DIR}/check_dxf.py"
  DXF_MAKE_SCRIPT="${DXF_TEST_DIR}/dxf_make_ezdxf.py"
  DXF_MAKE_KINDS_SCRIPT="${DXF_TEST_DIR}/dxf_make_kinds.py"
  DXF_BLOCKS_SCRIPT="${DXF_TEST_DIR}/dxf_blocks_ezdxf.py"
  DXF_MLINE_SCRIPT="${DXF_TEST_DIR}/dxf_mline_ezdxf.py"
  DXF_SPLINE_SCRIPT="${DXF_TEST_DIR}/dxf_spline_ezdxf.py"
  DXF_KEPT_CHECKER="${DXF_TEST_DIR}/dxf_kept_check.py"
  DXF_WHOLE_SCRIPT="${DXF_TEST_DIR}/dxf_whole_ezdxf.py")

# transformBy of every entity kind against ezdxf's transform of the same
# entities, through files the DXF writer saves.
tessimo_add_test(NAME transform_ezdxf_test
  SOURCES ${DXF_TEST_DIR}/transform_ezdxf_test.cpp
  LIBS dxfio tessimo_test_support)
target_include_directories(transform_ezdxf_test PRIVATE ${DXF_SOURCE_DIR} ${DXF_TEST_DIR})
target_compile_definitions(transform_ezdxf_test PRIVATE
  TRANSFORM_SCRIPT="${DXF_TEST_DIR}/transform_ezdxf.py")
