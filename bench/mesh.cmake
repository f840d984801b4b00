# Mesh-writer benchmark (included by bench/CMakeLists.txt). A plain timing
# program, so that each phase can run in a process of its own for its
# peak-memory figure. Run it from a Release build: build/bin/mesh_bench
# The torus comes from the tests' mesh fixtures, compiled in here so that the
# benchmark does not need the test libraries.
add_executable(mesh_bench
  ${CMAKE_CURRENT_LIST_DIR}/mesh_bench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/mesh_fixtures.cpp)
target_include_directories(mesh_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(mesh_bench PRIVATE toolkit)
