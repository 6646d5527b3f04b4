# The main window's speed: start-up to the first painted window with 501
# events against a minimal Qt program showing a 501-item list (the floor),
# each a process of its own, time and peak memory; and one add on a full store.
add_executable(mainwin_start_editor ${CMAKE_CURRENT_LIST_DIR}/mainwin_start_editor.cpp)
target_link_libraries(mainwin_start_editor PRIVATE kestrin_forms kestrin_platform_qt)
target_compile_definitions(mainwin_start_editor PRIVATE
  "KESTRIN_EDITOR_PATH=\"$<TARGET_FILE:kestrin-editor>\"")
add_executable(mainwin_start_floor ${CMAKE_CURRENT_LIST_DIR}/mainwin_start_floor.cpp)
target_link_libraries(mainwin_start_floor PRIVATE Qt6::Widgets)

add_executable(bench_mainwin ${CMAKE_CURRENT_LIST_DIR}/mainwin_bench.cpp)
target_link_libraries(bench_mainwin PRIVATE kestrin_forms kestrin_platform_qt benchmark::benchmark)
target_compile_definitions(bench_mainwin PRIVATE
  "KESTRIN_START_EDITOR=\"$<TARGET_FILE:mainwin_start_editor>\""
  "KESTRIN_START_FLOOR=\"$<TARGET_FILE:mainwin_start_floor>\"")
add_dependencies(bench_mainwin mainwin_start_editor mainwin_start_floor)
target_include_directories(bench_mainwin PRIVATE ${PROJECT_SOURCE_DIR}/tests)
