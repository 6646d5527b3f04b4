# kestrin_autostart_dir(<var> <prefix> <sysconfdir>): the folder that the
# reminder's autostart entry goes to when the program is installed below
# <prefix>, where <sysconfdir> is CMAKE_INSTALL_SYSCONFDIR. Included when
# configuring (the package's conffile) and again when installing, so the
# folder follows the prefix of `cmake --install --prefix`, not the one the
# build was configured with.
#
# A desktop reads autostart entries from $XDG_CONFIG_DIRS/autostart (for
# every user; /etc/xdg/autostart by default) and $XDG_CONFIG_HOME/autostart
# (the user's own; ~/.config/autostart by default). So, as GNUInstallDirs
# places the configuration folder: /etc for the / and /usr prefixes,
# /etc/opt/<name> for /opt/<name>, <prefix>/etc for any other; and the
# installing user's own ~/.local, the user's counterpart of /usr/local, gives
# that user's own autostart folder. A sysconfdir set as an absolute path is
# taken as it is.
function(kestrin_autostart_dir var prefix sysconfdir)
  cmake_path(SET prefix NORMALIZE "${prefix}")
  string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
  set(home_prefix "")
  if(IS_ABSOLUTE "$ENV{HOME}")
    cmake_path(SET home_prefix NORMALIZE "$ENV{HOME}/.local")
  endif()
  if(IS_ABSOLUTE "${sysconfdir}")
    set(dir "${sysconfdir}/xdg/autostart")
  elseif(prefix STREQUAL "/" OR prefix STREQUAL "/usr")
    set(dir "/${sysconfdir}/xdg/autostart")
  elseif(prefix MATCHES "^/opt/")
    set(dir "/${sysconfdir}${prefix}/xdg/autostart")
  elseif(prefix STREQUAL home_prefix)
    if(IS_ABSOLUTE "$ENV{XDG_CONFIG_HOME}")
      set(dir "$ENV{XDG_CONFIG_HOME}/autostart")
    else()
      set(dir "$ENV{HOME}/.config/autostart")
    endif()
  else()
    set(dir "${prefix}/${sysconfdir}/xdg/autostart")
  endif()
  cmake_path(SET dir NORMALIZE "${dir}")
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()
