# What `cmake --install` puts below the prefix: the program in bin/, its help
# archives in share/kestrin-editor/ (tools/packer.cmake), its icons in
# share/icons/hicolor/ (tools/icons.cmake), and here the desktop entry, the
# AppStream metainfo, the manual page and the licence.

# The program finds its help archives beside itself (a build tree) or in
# ../share/kestrin-editor/ from its own folder (an installed tree).
set(KESTRIN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kestrin-editor)
file(RELATIVE_PATH kestrin_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/kestrin-editor)
if(NOT kestrin_data_from_bin STREQUAL "../share/kestrin-editor")
  message(FATAL_ERROR "The program looks for its help archives in ../share/kestrin-editor/ from its "
                      "own folder; CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR put them elsewhere.")
endif()

install(TARGETS kestrin-editor kestrin-reminder RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The address books' network side, a module the editor loads at its first use
# from ../lib/kestrin-editor/ (or the multiarch lib folder) of its own folder
# (forms/CMakeLists.txt): a private module, not a shared library of the
# system, so no execute bit and no soname.
install(TARGETS kestrin-carddav LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kestrin-editor
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(KESTRIN_DIST ${PROJECT_SOURCE_DIR}/dist)
set(KESTRIN_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
configure_file(${KESTRIN_DIST}/${KESTRIN_APP_ID}.metainfo.xml.in
               ${KESTRIN_DIST_OUT}/${KESTRIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-editor.1.in ${KESTRIN_DIST_OUT}/kestrin-editor.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-editor.de.1.in ${KESTRIN_DIST_OUT}/kestrin-editor.de.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-reminder.1.in ${KESTRIN_DIST_OUT}/kestrin-reminder.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-reminder.de.1.in ${KESTRIN_DIST_OUT}/kestrin-reminder.de.1 @ONLY)
configure_file(${KESTRIN_DIST}/changelog.in ${KESTRIN_DIST_OUT}/changelog @ONLY)

# Debian's copyright file in its machine-readable format: the holders and the
# licence text taken from LICENSE (the MIT licence, which Debian calls Expat),
# the text indented by one blank and its empty lines written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kestrin_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(FIND "${kestrin_license}" "Permission is hereby granted" kestrin_license_start)
if(NOT kestrin_license_start GREATER 0 OR NOT kestrin_license MATCHES "Copyright \\(c\\) ([^\n]+)")
  message(FATAL_ERROR "LICENSE is no longer the MIT licence with one copyright line: dist/copyright.in needs a change")
endif()
set(KESTRIN_COPYRIGHT "${CMAKE_MATCH_1}")
string(SUBSTRING "${kestrin_license}" ${kestrin_license_start} -1 KESTRIN_LICENSE_TEXT)
string(STRIP "${KESTRIN_LICENSE_TEXT}" KESTRIN_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" KESTRIN_LICENSE_TEXT "${KESTRIN_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KESTRIN_LICENSE_TEXT " ${KESTRIN_LICENSE_TEXT}")
configure_file(${KESTRIN_DIST}/copyright.in ${KESTRIN_DIST_OUT}/copyright @ONLY)

# The manual page and the change log are installed compressed, as Debian
# wants them; -n keeps the file's name and time out, so the bytes depend on
# the text alone.
set(kestrin_compressed)
foreach(file kestrin-editor.1 kestrin-editor.de.1 kestrin-reminder.1 kestrin-reminder.de.1 changelog)
  add_custom_command(OUTPUT ${KESTRIN_DIST_OUT}/${file}.gz
    COMMAND gzip -9nf -k ${KESTRIN_DIST_OUT}/${file}
    DEPENDS ${KESTRIN_DIST_OUT}/${file}
    VERBATIM)
  list(APPEND kestrin_compressed ${KESTRIN_DIST_OUT}/${file}.gz)
endforeach()
add_custom_target(dist-files ALL DEPENDS ${kestrin_compressed})

install(FILES ${KESTRIN_DIST}/${KESTRIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRIN_DIST_OUT}/${KESTRIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KESTRIN_DIST_OUT}/kestrin-editor.1.gz ${KESTRIN_DIST_OUT}/kestrin-reminder.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KESTRIN_DIST_OUT}/kestrin-editor.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME kestrin-editor.1.gz)
install(FILES ${KESTRIN_DIST_OUT}/kestrin-reminder.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME kestrin-reminder.1.gz)
# The reminder starts with the session: its autostart entry goes where the
# desktop reads autostart entries, a folder found from the prefix given when
# installing (cmake/KestrinAutostart.cmake): /etc/xdg/autostart for /usr.
include(cmake/KestrinAutostart.cmake)
install(CODE "
  include(\"${PROJECT_SOURCE_DIR}/cmake/KestrinAutostart.cmake\")
  kestrin_autostart_dir(kestrin_autostart_dir \"\${CMAKE_INSTALL_PREFIX}\" \"${CMAKE_INSTALL_SYSCONFDIR}\")
  file(INSTALL \"${KESTRIN_DIST}/${KESTRIN_REMINDER_ID}.desktop\" DESTINATION \"\${kestrin_autostart_dir}\")")
# Debian's names: the licence is the package's copyright file.
install(FILES ${KESTRIN_DIST_OUT}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrin-editor)
install(FILES ${KESTRIN_DIST_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrin-editor)
