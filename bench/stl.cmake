# STL reader benchmark (VexaSTL on generated 1,000,000-facet binary and
# ASCII files); bench/stl_compare.sh times it beside admesh.
find_package(benchmark REQUIRED)
# The torus comes from the tests' mesh fixtures, compiled in as for
# mesh_bench, so that the benchmark does not need the test libraries.
add_executable(stl_bench
  ${CMAKE_CURRENT_LIST_DIR}/stl_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/mesh_fixtures.cpp)
target_include_directories(stl_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(stl_bench PRIVATE vexalib benchmark::benchmark)
