# The installed icon files: kestrin-icons draws the program's icon as SVG and as
# PNG at each size a desktop asks for, into an icon theme tree in the build
# folder that install() copies into share/icons/hicolor/.
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_executable(kestrin-icons ${CMAKE_CURRENT_LIST_DIR}/icons.cpp)
target_link_libraries(kestrin-icons PRIVATE kestrin_components Qt6::Svg)

set(KESTRIN_ICON_TREE ${PROJECT_BINARY_DIR}/icons)
set(KESTRIN_ICON_FILES ${KESTRIN_ICON_TREE}/scalable/apps/${KESTRIN_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND KESTRIN_ICON_FILES ${KESTRIN_ICON_TREE}/${size}x${size}/apps/${KESTRIN_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${KESTRIN_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${KESTRIN_SANITIZER_ENV}
          $<TARGET_FILE:kestrin-icons> ${KESTRIN_ICON_TREE} ${KESTRIN_APP_ID}
  DEPENDS kestrin-icons
  COMMENT "Drawing the icon files"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${KESTRIN_ICON_FILES})
install(DIRECTORY ${KESTRIN_ICON_TREE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
