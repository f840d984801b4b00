# STL reader benchmark (VexaSTL on generated 1,000,000-facet binary and
# ASCII files); bench/stl_compare.sh times it beside admesh.
find_package(benchmark REQUIRED)
add_executable(stl_bench ${CMAKE_CURRENT_LIST_DIR}/stl_bench.cpp)
target_link_libraries(stl_bench PRIVATE vexalib benchmark::benchmark)
