# DXF saving and reading of the stand-in host (host/dxf) on a generated
# drawing of 1,000,000 3D faces. Included by bench/CMakeLists.txt; run from a
# Release build: bin/dxf_bench
find_package(benchmark REQUIRED)
add_executable(dxf_bench ${CMAKE_CURRENT_LIST_DIR}/dxf_bench.cpp)
target_link_libraries(dxf_bench PRIVATE dxfio benchmark::benchmark)
