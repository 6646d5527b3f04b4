# The store's benchmarks: the load, each sort with its refill and save, and
# the floor every save stands on (one atomic write of the same bytes).
add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp)
target_link_libraries(bench_store PRIVATE kestrin_store benchmark::benchmark)
set_target_properties(bench_store PROPERTIES AUTOMOC OFF)
target_include_directories(bench_store PRIVATE ${PROJECT_SOURCE_DIR}/tests)
