# The help archive packer and the build step that packs the help pages into
# qvpgs.hgz and their pictures into qvimg.hgz beside the executable, from where
# SetupFolders copies them into the data folder at the first start.
add_executable(kestrin-packer ${CMAKE_CURRENT_LIST_DIR}/packer.cpp)
target_link_libraries(kestrin-packer PRIVATE kestrin_platform)
set_target_properties(kestrin-packer PROPERTIES AUTOMOC OFF)
target_compile_definitions(kestrin-packer PRIVATE "KESTRIN_HELP_PASSWORD=\"${KESTRIN_HELP_ARCHIVE_PASSWORD}\"")

file(GLOB KESTRIN_HELP_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/help/pages/*.html)
file(GLOB KESTRIN_HELP_IMAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/help/pages/images/*)
list(SORT KESTRIN_HELP_PAGES)
list(SORT KESTRIN_HELP_IMAGES)

set(KESTRIN_HELP_ARCHIVES)
foreach(kind pgs img)
  if(kind STREQUAL "pgs")
    set(inputs ${KESTRIN_HELP_PAGES})
  else()
    set(inputs ${KESTRIN_HELP_IMAGES})
  endif()
  set(archive ${PROJECT_BINARY_DIR}/qv${kind}.hgz)
  add_custom_command(OUTPUT ${archive}
    COMMAND kestrin-packer ${archive} ${inputs}
    DEPENDS kestrin-packer ${inputs}
    COMMENT "Packing qv${kind}.hgz"
    VERBATIM)
  list(APPEND KESTRIN_HELP_ARCHIVES ${archive})
endforeach()
add_custom_target(help-archives ALL DEPENDS ${KESTRIN_HELP_ARCHIVES})
# An installed program finds them in ../share/kestrin-editor/ from its bin/.
install(FILES ${KESTRIN_HELP_ARCHIVES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrin-editor)
