# The drawing toolkit's unit tests (included by tests/CMakeLists.txt).

tessimo_add_test(NAME toolkit_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/error_status_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_append_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_colors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_utils_properties_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometry_converter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curve_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editor_utils_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selection_utils_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fault_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entity_reader_mesh_test.cpp
  # the host's own _dxfin and _zoom for the DXF import
  LIBS toolkit tessimo_test_support arxhost_core)

# The entity readers, also held against ezdxf through the host's DXF reader.
tessimo_add_test(NAME entity_reader_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/entity_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entity_reader_ezdxf_test.cpp
  LIBS toolkit dxfio tessimo_test_support)
if(TARGET entity_reader_test)
  target_include_directories(entity_reader_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_compile_definitions(entity_reader_test PRIVATE
    READER_ORACLE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/entity_reader_ezdxf.py")
endif()

# The curve writer against ezdxf, through a saved DXF file.
tessimo_add_test(NAME curve_writer_ezdxf_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/curve_writer_ezdxf_test.cpp
  LIBS toolkit dxfio tessimo_test_support)
target_compile_definitions(curve_writer_ezdxf_test PRIVATE
  CURVES_CHECKER="${CMAKE_CURRENT_LIST_DIR}/check_curves.py")

# 3D solids, bodies and regions read through their pieces, against ezdxf.
tessimo_add_test(NAME entity_reader_solids_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entity_reader_solids_test.cpp
  LIBS toolkit dxfio tessimo_test_support)
if(TARGET entity_reader_solids_test)
  target_include_directories(entity_reader_solids_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_compile_definitions(entity_reader_solids_test PRIVATE
    SOLIDS_ORACLE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/solids_ezdxf.py")
endif()

# The readers of exploded entities, held against ezdxf's hatching and
# multilines through the host's DXF reader.
tessimo_add_test(NAME entity_reader_exploded_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/entity_reader_exploded_test.cpp
  LIBS toolkit dxfio tessimo_test_support)
if(TARGET entity_reader_exploded_test)
  target_include_directories(entity_reader_exploded_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_compile_definitions(entity_reader_exploded_test PRIVATE
    EXPLODED_ORACLE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/entity_reader_exploded_ezdxf.py"
    DXF_CHECKER="${PROJECT_SOURCE_DIR}/host/dxf/check_dxf.py")
endif()

# Polygon mesh to polyface mesh, curve sampling against ezdxf's construction
# tools, and ACIS files written and read by ezdxf's ACIS tools.
tessimo_add_test(NAME database_utils_acis_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/database_utils_acis_test.cpp
  LIBS toolkit tessimo_test_support arxhost_core)
if(TARGET database_utils_acis_test)
  target_include_directories(database_utils_acis_test PRIVATE ${PROJECT_SOURCE_DIR}/platform/arx/acis)
  target_compile_definitions(database_utils_acis_test PRIVATE
    SAMPLE_CURVE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/sample_curve_ezdxf.py"
    ACIS_EZDXF_SCRIPT="${PROJECT_SOURCE_DIR}/platform/arx/acis/acis_ezdxf.py")
endif()
