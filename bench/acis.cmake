# ACIS SAT writing and reading (platform/arx/acis) of a polyhedral body of
# 10,000 faces. Included by bench/CMakeLists.txt; run from a Release build:
# bin/acis_bench
find_package(benchmark REQUIRED)
add_executable(acis_bench ${CMAKE_CURRENT_LIST_DIR}/acis_bench.cpp)
target_include_directories(acis_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform/arx/acis)
target_link_libraries(acis_bench PRIVATE acis benchmark::benchmark)
