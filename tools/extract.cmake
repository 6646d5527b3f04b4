# kestrin-extract: the help installer's extraction of one archive as a command
# of its own, for measuring it against other zip tools (bench/extract.sh).
# Plain C++ only: no Qt is loaded, so the process is the extraction itself.
add_executable(kestrin-extract ${CMAKE_CURRENT_LIST_DIR}/extract.cpp)
target_link_libraries(kestrin-extract PRIVATE kestrin_help kestrin_platform)
set_target_properties(kestrin-extract PROPERTIES AUTOMOC OFF)
