#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR below /usr as a package would,
# checks the tree and its desktop files with the desktop's own validators, and
# starts the installed program on a private X server with a fresh home folder:
# its help must come from share/kestrin-editor/, and File > Exit must end it
# with status 0. The address books' network module goes to
# LIBDIR/kestrin-editor/ below the prefix. The reminder's autostart entry
# follows the prefix given when installing, whatever the build was configured
# with: /etc/xdg/autostart for /usr, /usr/local/etc/xdg/autostart for
# /usr/local, and for a user's own ~/.local that user's own autostart folder,
# installed by that user without any other right.
#
#   installed_tree.sh BUILD_FOLDER APP_ID VERSION REMINDER_ID LIBDIR
set -euo pipefail
build=$1
id=$2
version=$3
reminder_id=$4
libdir=$5
. "$(dirname "$0")/../support/x11-session.sh"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

sizes=(16 24 32 48 64 128 256)
# installed_files PREFIX AUTOSTART_DIR: every file an install below PREFIX
# makes, from the root.
installed_files() {
    local file size
    for file in \
        bin/kestrin-editor \
        bin/kestrin-reminder \
        "$libdir/kestrin-editor/kestrin-carddav.so" \
        share/kestrin-editor/qvpgs.hgz \
        share/kestrin-editor/qvimg.hgz \
        "share/applications/$id.desktop" \
        "share/metainfo/$id.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        share/man/man1/kestrin-editor.1.gz \
        share/man/de/man1/kestrin-editor.1.gz \
        share/kestrin-editor/translations/kestrin-editor_de.qm \
        share/kestrin-editor/translations/kestrin-reminder_de.qm \
        share/kestrin-editor/translations/kestrin-reminder_en.qm \
        share/man/de/man1/kestrin-reminder.1.gz \
        share/kestrin-editor/translations/kestrin-editor_en.qm \
        share/man/man1/kestrin-reminder.1.gz \
        share/doc/kestrin-editor/copyright \
        share/doc/kestrin-editor/changelog.gz; do
        echo "$1/$file"
    done
    for size in "${sizes[@]}"; do echo "$1/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo "$2/$reminder_id.desktop"
}
# check_tree ROOT FOLDER PREFIX AUTOSTART_DIR: below ROOT, the files of an
# install below PREFIX are there, and nothing else below FOLDER.
check_tree() {
    local root=$1 folder=$2 file expected unexpected
    expected=$(installed_files "$3" "$4" | sort)
    while read -r file; do
        [ -f "$root$file" ] && [ -s "$root$file" ] || fail "prefix $3: missing or empty: $file"
    done <<<"$expected"
    unexpected=$(find "$root$folder" -type f | sed "s|^$root||" | sort | comm -23 - <(echo "$expected"))
    [ -z "$unexpected" ] || fail "prefix $3: installed besides: $unexpected"
}
# install_into ROOT PREFIX: cmake --install into the staging folder ROOT.
install_into() {
    DESTDIR="$1" cmake --install "$build" --prefix "$2" >"$X11_WORK/install.log" \
        || { cat "$X11_WORK/install.log"; exit 1; }
}

root="$X11_WORK/root"
install_into "$root" /usr
usr="$root/usr"
autostart_dir=/etc/xdg/autostart
check_tree "$root" / /usr "$autostart_dir"
for program in kestrin-editor kestrin-reminder; do
    [ -x "$usr/bin/$program" ] || fail "$program is not executable"
done

# Below /usr/local the entry goes to that prefix's own configuration folder.
install_into "$X11_WORK/local-root" /usr/local
check_tree "$X11_WORK/local-root" / /usr/local /usr/local/etc/xdg/autostart

# A user installs below ~/.local with no right but to the home folder: the
# entry goes to the user's own autostart folder, which the session reads, or
# to $XDG_CONFIG_HOME/autostart when that is set. The user runs the build's
# install script from a folder of their own, as the install list it writes
# goes beside it; the files it installs are read from the build folder.
if [ "$(id -u)" != 0 ]; then
    echo "not root: the install as an unprivileged user is skipped"
elif ! runuser -u nobody -- test -r "$build/kestrin-editor" -a -r "$(dirname "$0")/../../dist/$reminder_id.desktop"; then
    echo "the build or source folder is closed to other users: the install as an unprivileged user is skipped"
else
    script=$(<"$build/cmake_install.cmake")
    for config_home in "" settings; do
        home="$X11_WORK/home-of-nobody${config_home:+-$config_home}"
        scripts="$X11_WORK/install-script${config_home:+-$config_home}"
        mkdir -p "$home" "$scripts"
        printf '%s\n' "${script//"file(WRITE \"$build/"/"file(WRITE \"$scripts/"}" >"$scripts/cmake_install.cmake"
        grep -qF "file(WRITE \"$scripts/" "$scripts/cmake_install.cmake" || fail "the install script writes no install list"
        chown -R nobody "$home" "$scripts"
        want="$home/.config/autostart"
        setting=()
        if [ -n "$config_home" ]; then
            want="$home/$config_home/autostart"
            setting=("XDG_CONFIG_HOME=$home/$config_home")
        fi
        runuser -u nobody -- env -i PATH="$PATH" HOME="$home" "${setting[@]}" \
            cmake --install "$scripts" --prefix "$home/.local" >"$X11_WORK/user-install.log" 2>&1 \
            || { cat "$X11_WORK/user-install.log"; fail "an unprivileged install below ~/.local failed"; continue; }
        check_tree "" "$home" "$home/.local" "$want"
        outside=$(grep -v "^$home/" "$scripts/install_manifest.txt" || true)
        [ -z "$outside" ] || fail "an install below ~/.local wrote outside the home folder: $outside"
    done
fi

# The session bus and the X screen saver extension are the reminder's; the
# network and the secret service are the address books' module's, which the
# editor loads when it first reads a CardDAV book: the editor links none of them.
needed() { LC_ALL=C readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
module="$usr/$libdir/kestrin-editor/kestrin-carddav.so"
for library in libQt6DBus libXss; do
    needed "$usr/bin/kestrin-reminder" | grep -q "^$library\." || fail "the reminder does not link $library"
done
for library in libQt6DBus libXss libQt6Network libqt6keychain; do
    needed "$usr/bin/kestrin-editor" | grep -q "^$library\." && fail "the editor links $library"
done
for library in libQt6Network libqt6keychain; do
    needed "$module" | grep -q "^$library\." || fail "the network module does not link $library"
done
[ "$(stat -c %a "$module")" = 644 ] || fail "the network module's mode is $(stat -c %a "$module")"

# The reminder's autostart entry starts the installed reminder at login, and
# once the program was removed (its package, not purged, leaves the entry),
# starts nothing.
autostart="$root$autostart_dir/$reminder_id.desktop"
desktop-file-validate "$autostart" || fail "desktop-file-validate: $autostart"
grep -qx 'Exec=kestrin-reminder' "$autostart" || fail "the autostart entry does not start kestrin-reminder"
grep -qx 'TryExec=kestrin-reminder' "$autostart" || fail "the autostart entry does not try kestrin-reminder first"
grep -qx 'X-GNOME-Autostart-enabled=true' "$autostart" || fail "the autostart entry is not enabled"
grep -qx "Icon=$id" "$autostart" || fail "the autostart entry's icon is not $id"
for key in 'Name\[de\]' 'Comment\[de\]'; do
    grep -q "^$key=." "$autostart" || fail "the autostart entry has no German $key"
done

# Each PNG is the size its folder says (width and height at bytes 16 to 23).
for size in "${sizes[@]}"; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || continue
    header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
    want=$(printf '89504e470d0a1a0a%08x49484452%08x%08x' 13 "$size" "$size")
    [ "$header" = "$want" ] || fail "$png is no ${size}x${size} PNG: $header"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"
# The copyright file in Debian's machine-readable format: the whole program
# under the licence of LICENSE, word for word.
copyright="$usr/share/doc/kestrin-editor/copyright"
[ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "the copyright file is not in the machine-readable format"
grep -qx 'Files: \*' "$copyright" && grep -qx 'License: Expat' "$copyright" \
    || fail "the copyright file does not put every file under the Expat licence"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$(dirname "$0")/../../LICENSE")" "$copyright" \
    || fail "the copyright file does not name LICENSE's holders"
licence=$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')
[ "$licence" = "$(sed -n '/^Permission is hereby granted/,$p' "$(dirname "$0")/../../LICENSE")" ] \
    || fail "the copyright file's licence text differs from LICENSE"

# The desktop entry starts the installed program and names the installed icon.
desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
grep -qx 'Exec=kestrin-editor' "$desktop" && [ -x "$usr/bin/kestrin-editor" ] || fail "Exec= names no installed program"
grep -qx "Icon=$id" "$desktop" || fail "Icon= is not $id"
grep -qx 'Categories=Office;Calendar;' "$desktop" || fail "Categories are not Office;Calendar;"
for key in 'Name\[de\]' 'Comment\[de\]'; do
    grep -q "^$key=." "$desktop" || fail "the desktop entry has no German $key"
done
metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$X11_WORK/appstream.log" 2>&1 \
    || { cat "$X11_WORK/appstream.log"; fail "appstreamcli validate: $metainfo"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
for binary in kestrin-editor kestrin-reminder; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "the metainfo does not provide $binary"
done
# The release's notes, and no web address: none of the program's could be reached.
sed -n '/<release /,/<\/release>/p' "$metainfo" | grep -q '<li>' || fail "the metainfo's release has no notes"
! grep -qE 'https?://' "$metainfo" || fail "the metainfo names a web address: $(grep -oE 'https?://[^<]*' "$metainfo")"
# The change log reads as Debian's, for this version.
[ "$(zcat "$usr/share/doc/kestrin-editor/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] \
    || fail "the change log's version is not $version"
for element in summary p li; do
    grep -q "<$element xml:lang=\"de\">" "$metainfo" || fail "the metainfo has no German <$element>"
done

# The manual pages, English and German (installed where man looks for a
# German reader's pages), read without a warning as man shows them, name the
# version; the editor's refers to the reminder's, the reminder's names its
# autostart entry.
for page in man1/kestrin-editor man1/kestrin-reminder de/man1/kestrin-editor de/man1/kestrin-reminder; do
    man_page="$usr/share/man/$page.1.gz"
    man_warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "man $page: $man_warnings"
    shown=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$man_page" 2>/dev/null)
    grep -q "Kestrin Editor $version" <<<"$shown" || fail "the manual page $page does not name version $version"
    case $page in
        de/*) grep -q "BESCHREIBUNG" <<<"$shown" || fail "the German manual page $page has no BESCHREIBUNG" ;;
    esac
    case $page in
        */kestrin-editor) grep -q "kestrin-reminder(1)" <<<"$shown" || fail "$page does not refer to kestrin-reminder(1)" ;;
        */kestrin-reminder)
            grep -q "$autostart_dir/$reminder_id.desktop" <<<"$shown" || fail "$page names another autostart entry" ;;
    esac
done

# The installed program, as the menu entry starts it, with a fresh home.
x11_start
x11_fresh_home
x11_run_editor "$usr/bin/kestrin-editor"
x11_wait_for "Kestrin Editor" 60        # the empty-list message box
x11_wait_gone "Kestrin Editor" Return
x11_wait_for "Edit Kestrin Data"
# An editor that opened no address book has mapped neither the network nor
# the secret service. (The session bus library it maps all the same: Qt's
# own GUI library links it.)
maps=$(grep -oE '[^/ ]*(libQt6Network|libqt6keychain|kestrin-carddav)[^/ ]*$' "/proc/$EDITOR_PID/maps" | sort -u || true)
[ -z "$maps" ] || fail "the editor at its start maps: $maps"
for archive in qvpgs.hgz qvimg.hgz; do
    cmp -s "$usr/share/kestrin-editor/$archive" "$X11_DATA/$archive" \
        || fail "$archive in the data folder is not the one from share/kestrin-editor/"
done
pages=$(find "$X11_DATA/html" -name '*.html' 2>/dev/null | wc -l)
[ "$pages" -gt 0 ] || fail "no help page was extracted into $X11_DATA/html"
[ -s "$X11_DATA/hlp.crc" ] || fail "no hlp.crc after the extraction"
x11_focus "Edit Kestrin Data"
xdo key alt+f; sleep 0.5; xdo key e     # &File, &Exit
x11_wait_editor_exit

# Under a German locale the installed program finds its German translation.
LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= x11_run_editor "$usr/bin/kestrin-editor"
x11_wait_for "Kestrin Editor" 60        # the empty-list message box
x11_wait_gone "Kestrin Editor" Return
x11_wait_for "Kestrin-Daten bearbeiten"
x11_focus "Kestrin-Daten bearbeiten"
xdo key alt+d; sleep 0.5; xdo key b     # &Datei, &Beenden
x11_wait_editor_exit

# The installed reminder finds its German translation in share/ too.
reminder_help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 \
    "$usr/bin/kestrin-reminder" --help 2>&1) || fail "the installed reminder's --help failed: $reminder_help"
grep -q "Zeigt diese Hilfe und endet" <<<"$reminder_help" || fail "the installed reminder speaks no German: $reminder_help"

# The address books' commands load the installed module: a book on a port
# where nothing listens cannot be reached (the module's answer), and a
# password goes to the secret service, which does not answer here.
book_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
book_home="$X11_WORK/book-home"
mkdir -p "$book_home/Documents"
book() { # OUT ARGS...: the installed editor without a display or a bus; sets status
    local out=$1; shift
    status=0
    printf 'pass\n' | env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 HOME="$book_home" \
        "$@" >"$X11_WORK/$out.out" 2>"$X11_WORK/$out.err" || status=$?
}
book add "$usr/bin/kestrin-editor" --address-book-add "http://127.0.0.1:$book_port/dav/" --user alice
[ "$status" = 0 ] || fail "--address-book-add: status $status: $(cat "$X11_WORK/add.err")"
grep -q "the password is not kept: " "$X11_WORK/add.err" \
    || fail "--address-book-add did not reach the secret service side: $(cat "$X11_WORK/add.err")"
book add-open "$usr/bin/kestrin-editor" --address-book-add "http://127.0.0.1:$book_port/open/"
book update "$usr/bin/kestrin-editor" --address-book-update
[ "$status" = 1 ] && grep -q "127.0.0.1 cannot be reached" "$X11_WORK/update.err" \
    || fail "--address-book-update with the installed module: status $status: $(cat "$X11_WORK/update.err")"
# Without the module the command says which file is missing and changes nothing.
books="$book_home/Documents/Ardwell/Kestrin/address-books.txt"
before=$(md5sum <"$books")
rm "$module"
book missing "$usr/bin/kestrin-editor" --address-book-add "http://127.0.0.1:$book_port/other/" --user bob
[ "$status" = 1 ] && grep -qF "$module, is missing" "$X11_WORK/missing.err" \
    || fail "without the module: status $status: $(cat "$X11_WORK/missing.err")"
[ "$(md5sum <"$books")" = "$before" ] || fail "without the module the list of address books changed"
book missing-update "$usr/bin/kestrin-editor" --address-book-update
[ "$status" = 1 ] && grep -qF "$module, is missing" "$X11_WORK/missing-update.err" \
    || fail "an update without the module: status $status: $(cat "$X11_WORK/missing-update.err")"

[ "$failed" = 0 ] && echo "installed tree as expected; the installed program found its help ($pages pages)"
exit "$failed"
