# Paint cost of the gradient panel in each style (target: under 2 ms a paint).
add_executable(bench_gradpanel ${CMAKE_CURRENT_LIST_DIR}/gradpanel.cpp)
target_link_libraries(bench_gradpanel PRIVATE kestrin_components benchmark::benchmark)
