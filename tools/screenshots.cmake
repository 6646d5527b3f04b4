# kestrin-screenshots: pictures of the real windows for the help pages. Built
# only on request (cmake --build build --target kestrin-screenshots), then run
# by hand: build/tools/kestrin-screenshots help/pages/images build
add_executable(kestrin-screenshots EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(kestrin-screenshots PRIVATE kestrin_forms)
