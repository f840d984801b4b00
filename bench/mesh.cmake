# Mesh-writer benchmark (included by bench/CMakeLists.txt). A plain timing
# program, so that each phase can run in a process of its own for its
# peak-memory figure. Run it from a Release build: build/bin/mesh_bench
add_executable(mesh_bench ${CMAKE_CURRENT_LIST_DIR}/mesh_bench.cpp)
target_link_libraries(mesh_bench PRIVATE toolkit)
