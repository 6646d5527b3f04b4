# The reminder's cost when nothing happens (reminder-cost.sh): the floor is a
# QGuiApplication on the session bus that idles.
find_package(Qt6 REQUIRED COMPONENTS DBus Gui)
add_executable(reminder_floor ${CMAKE_CURRENT_LIST_DIR}/reminder_floor.cpp)
target_link_libraries(reminder_floor PRIVATE Qt6::Gui Qt6::DBus)
add_dependencies(reminder_floor kestrin-reminder)
