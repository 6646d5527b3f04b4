# bench_settings: reading a key of a huge settings file against reading the
# file's bytes alone, and the start's look at a huge help check file.
add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/settings_bench.cpp)
target_link_libraries(bench_settings PRIVATE kestrin_platform benchmark::benchmark)
set_target_properties(bench_settings PROPERTIES AUTOMOC OFF)
