# bench_helpzip: extracting the help archives against Info-ZIP unzip, and the
# page sum's CRC-16 against a byte-at-a-time loop.
add_executable(bench_helpzip ${CMAKE_CURRENT_LIST_DIR}/helpzip_bench.cpp)
target_link_libraries(bench_helpzip PRIVATE kestrin_help kestrin_platform benchmark::benchmark)
set_target_properties(bench_helpzip PROPERTIES AUTOMOC OFF)
target_compile_definitions(bench_helpzip PRIVATE
  "KESTRIN_HELP_PASSWORD=\"${KESTRIN_HELP_ARCHIVE_PASSWORD}\""
  "KESTRIN_ARCHIVE_FOLDER=\"${PROJECT_BINARY_DIR}\"")
add_dependencies(bench_helpzip help-archives)
target_include_directories(bench_helpzip PRIVATE ${PROJECT_SOURCE_DIR}/tests)
