# The store's benchmarks: each sort of a full store with the refill of the
# main window's lists and the save, paired with the floor every save stands on
# (one durable replacement of the same size).
add_executable(bench_store ${CMAKE_CURRENT_LIST_DIR}/bench_store.cpp)
target_link_libraries(bench_store PRIVATE kestrin_forms kestrin_platform_qt benchmark::benchmark)
set_target_properties(bench_store PROPERTIES AUTOMOC OFF)
target_include_directories(bench_store PRIVATE ${PROJECT_SOURCE_DIR}/tests)
