# fuzz_help_archive: the help archive reader on arbitrary bytes. Run with a corpus
# seeded by the packer, for example:
#   mkdir -p fuzz/corpus-help && cp build-fuzz/qv*.hgz fuzz/corpus-help/
#   build-fuzz/fuzz/fuzz_help_archive fuzz/corpus-help -max_total_time=600 \
#       -max_len=262144 -dict=fuzz/help_archive.dict
# (-max_len above the largest seed, or its end record is cut off; see doc/fuzzing.md).
add_executable(fuzz_help_archive
  ${CMAKE_CURRENT_LIST_DIR}/help_archive_fuzz.cpp
  ${PROJECT_SOURCE_DIR}/platform/HelpArchiveReader.cpp
  ${PROJECT_SOURCE_DIR}/platform/ArchiveDirectory.cpp
  ${PROJECT_SOURCE_DIR}/platform/FileOps.cpp
  ${PROJECT_SOURCE_DIR}/platform/ZipCrypto.cpp)
target_include_directories(fuzz_help_archive PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(fuzz_help_archive PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(fuzz_help_archive PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(fuzz_help_archive PRIVATE ZLIB::ZLIB)
target_compile_definitions(fuzz_help_archive PRIVATE "KESTRIN_HELP_PASSWORD=\"${KESTRIN_HELP_ARCHIVE_PASSWORD}\"")
set_target_properties(fuzz_help_archive PROPERTIES AUTOMOC OFF)
