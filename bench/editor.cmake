# The multi-file DXF import of the toolkit's editor utilities through the
# stand-in host's _dxfin and _zoom. Included by bench/CMakeLists.txt; run
# from a Release build: bin/editor_bench
find_package(benchmark REQUIRED)
add_executable(editor_bench ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(editor_bench PRIVATE toolkit arxhost_core benchmark::benchmark)
