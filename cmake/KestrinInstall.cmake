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

# The reminder starts with the session: its autostart entry goes where the
# desktop looks for autostart entries, $XDG_CONFIG_DIRS/autostart, that is
# /etc/xdg/autostart for the /usr prefix (GNUInstallDirs gives /etc as the
# full sysconfdir of /usr, <prefix>/etc for any other prefix).
set(KESTRIN_AUTOSTART_DIR ${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart)

set(KESTRIN_DIST ${PROJECT_SOURCE_DIR}/dist)
set(KESTRIN_DIST_OUT ${PROJECT_BINARY_DIR}/dist)
configure_file(${KESTRIN_DIST}/${KESTRIN_APP_ID}.metainfo.xml.in
               ${KESTRIN_DIST_OUT}/${KESTRIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-editor.1.in ${KESTRIN_DIST_OUT}/kestrin-editor.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-editor.de.1.in ${KESTRIN_DIST_OUT}/kestrin-editor.de.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-reminder.1.in ${KESTRIN_DIST_OUT}/kestrin-reminder.1 @ONLY)
configure_file(${KESTRIN_DIST}/kestrin-reminder.de.1.in ${KESTRIN_DIST_OUT}/kestrin-reminder.de.1 @ONLY)
configure_file(${KESTRIN_DIST}/changelog.in ${KESTRIN_DIST_OUT}/changelog @ONLY)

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
install(FILES ${KESTRIN_DIST}/${KESTRIN_REMINDER_ID}.desktop DESTINATION ${KESTRIN_AUTOSTART_DIR})
# Debian's names: the licence is the package's copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrin-editor
        RENAME copyright)
install(FILES ${KESTRIN_DIST_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrin-editor)
