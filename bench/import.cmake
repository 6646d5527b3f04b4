# The import of a large address book: reading a vCard file as phones and
# address books write it, in time against one pass over its lines and in
# heap against its size (the counting operator new of HeapPeak.cpp).
add_executable(bench_import ${CMAKE_CURRENT_LIST_DIR}/import_bench.cpp
               ${PROJECT_SOURCE_DIR}/tests/support/HeapPeak.cpp)
target_link_libraries(bench_import PRIVATE kestrin_store benchmark::benchmark)
set_target_properties(bench_import PROPERTIES AUTOMOC OFF)
target_include_directories(bench_import PRIVATE ${PROJECT_SOURCE_DIR}/tests)
