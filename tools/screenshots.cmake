# kestrin-screenshots: pictures of the real windows for the help pages.
# tests/help/test_help_pictures compares them with a fresh take; after a
# window changed on purpose, retake them with
#   cmake --build build --target help-pictures
# which takes them into help/pages/images, packs them into qvimg.hgz and takes
# them once more, so that the help window's picture shows the new main window.
add_executable(kestrin-screenshots EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/screenshots.cpp)
target_link_libraries(kestrin-screenshots PRIVATE kestrin_forms kestrin_platform_qt)

set(KESTRIN_SHOT_HOME ${PROJECT_BINARY_DIR}/screenshots-home)
set(KESTRIN_SHOT_ENV ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME
    --unset=XDG_CACHE_HOME HOME=${KESTRIN_SHOT_HOME} QT_QPA_PLATFORM=offscreen)
set(KESTRIN_SHOT_IMAGES ${PROJECT_SOURCE_DIR}/help/pages/images)
add_custom_target(help-pictures
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KESTRIN_SHOT_HOME}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRIN_SHOT_HOME}
  COMMAND ${KESTRIN_SHOT_ENV} $<TARGET_FILE:kestrin-screenshots> ${KESTRIN_SHOT_IMAGES} ${PROJECT_BINARY_DIR}
  COMMAND kestrin-packer ${PROJECT_BINARY_DIR}/qvimg.hgz ${KESTRIN_HELP_IMAGES}
  COMMAND ${KESTRIN_SHOT_ENV} $<TARGET_FILE:kestrin-screenshots> ${KESTRIN_SHOT_IMAGES} ${PROJECT_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KESTRIN_SHOT_HOME}
  DEPENDS kestrin-screenshots kestrin-packer help-archives
  COMMENT "Taking the help pages' pictures of the windows again"
  VERBATIM)
