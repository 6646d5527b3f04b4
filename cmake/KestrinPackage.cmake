# `cpack -G DEB` in a build folder (`make deb`): a Debian package of what
# `cmake --install` installs, below /usr. dpkg-shlibdeps finds the libraries
# the program links; the Qt platform plugins it loads at run time and the
# fonts it draws Arial, Courier New and Times New Roman with are named here,
# and what it is better with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrin-editor)
set(CPACK_PACKAGE_VERSION ${KESTRIN_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "Ardwell Software")
set(CPACK_PACKAGE_CONTACT "Ardwell Software <kestrin@ardwell.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep a list of birthdays, anniversaries and other dates")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrin Editor keeps one user's list of named dates: birthdays, anniversaries\n"
    "and other events, each a name and a date, sorted by name, by date or by\n"
    "month. Every change is written to the data file at once. Its companion,\n"
    "kestrin-reminder, starts with the desktop session and shows the dates that\n"
    "come up soon as desktop notifications.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Open Folder goes through xdg-open; the other two let the program run on a
# Wayland desktop and use the desktop's own file dialogs; Qt's own texts
# (standard buttons and dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland, qt6-xdgdesktopportal-platformtheme, qt6-translations-l10n")
# The address books' passwords are kept in the desktop's secret service;
# without one they are asked at each update.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring | kwalletmanager | keepassxc")
# The autostart entry lies below /etc: a conffile, so that a user's change
# to it survives an upgrade.
kestrin_autostart_dir(kestrin_package_autostart_dir ${CPACK_PACKAGING_INSTALL_PREFIX} ${CMAKE_INSTALL_SYSCONFDIR})
file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "${kestrin_package_autostart_dir}/${KESTRIN_REMINDER_ID}.desktop\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles)
# What the package alone holds: no compiler names in its programs, and
# lintian's overrides (cmake/KestrinDebStaging.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/KestrinDebStaging.cmake)
set(CPACK_KESTRIN_STRIP ${CMAKE_STRIP})
set(CPACK_KESTRIN_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides)
include(CPack)
