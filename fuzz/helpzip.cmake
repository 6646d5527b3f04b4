# fuzz-helpzip: the help archive reader on arbitrary bytes. Run with a corpus
# seeded by the packer, for example:
#   mkdir -p fuzz/corpus-helpzip && cp build-fuzz/qv*.hgz fuzz/corpus-helpzip/
#   build-fuzz/fuzz/fuzz-helpzip fuzz/corpus-helpzip -max_total_time=300
add_executable(fuzz-helpzip
  ${CMAKE_CURRENT_LIST_DIR}/helpzip_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/platform/HelpArchiveReader.cpp
  ${PROJECT_SOURCE_DIR}/platform/ArchiveDirectory.cpp
  ${PROJECT_SOURCE_DIR}/platform/ZipCrypto.cpp)
target_include_directories(fuzz-helpzip PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz-helpzip PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz-helpzip PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz-helpzip PRIVATE ZLIB::ZLIB)
target_compile_definitions(fuzz-helpzip PRIVATE "KESTRIN_HELP_PASSWORD=\"${KESTRIN_HELP_ARCHIVE_PASSWORD}\"")
set_target_properties(fuzz-helpzip PROPERTIES AUTOMOC OFF)
