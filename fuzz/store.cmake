# libFuzzer targets of the store: the data-file load, the INI reader and the
# readers of the event files of import (with their writers).
# Configure with clang (see doc/fuzzing.md): the store and platform libraries get
# coverage instrumentation, the targets the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "The fuzz targets need clang; skipped")
  return()
endif()

foreach(lib kestrin_platform kestrin_store)
  get_target_property(type ${lib} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endforeach()

foreach(name fuzz_data_file fuzz_ini_reader fuzz_interchange)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE kestrin_store)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endforeach()
