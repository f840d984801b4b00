# Shape tests of the maker's geometry library (included by
# bench/CMakeLists.txt). Google Benchmark; run from a Release build:
#   build/bin/qlxgeo_bench
find_package(benchmark REQUIRED)
add_executable(qlxgeo_bench ${CMAKE_CURRENT_LIST_DIR}/qlxgeo_bench.cpp)
target_link_libraries(qlxgeo_bench PRIVATE qlxgeo benchmark::benchmark)
