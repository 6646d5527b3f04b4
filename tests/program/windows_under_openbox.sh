#!/usr/bin/env bash
# The editor's windows under a stacking window manager (openbox): message
# boxes and dialogs open above the always-on-top main window, the about and
# data-location dialogs are centred by their frames, the configure dialog
# takes the main window's outer size, and the help window stays where the
# user put it however often it is closed and opened again, unless that place
# leaves part of it off the screen.
#   windows_under_openbox.sh EDITOR
set -euo pipefail
editor=$1
. "$(dirname "$0")/../support/x11-session.sh"
x11_start openbox
x11_fresh_home
# One event, Anna of 14 March 1980, so that no empty-list message comes
# between the windows each time the main window is activated.
mkdir -p "$X11_DATA"
{   # name length and name, padding, the date 29294.0 at 24, ToggleOff and WarnDays 0
    printf '\x04Anna'; head -c 19 /dev/zero
    printf '\x00\x00\x00\x00\x80\x9b\xdc\x40'; head -c 8 /dev/zero
} >"$X11_DATA/KESTRIN32.DAT"
[ "$(stat -c %s "$X11_DATA/KESTRIN32.DAT")" = 40 ] || { echo "the data file is not one record"; exit 1; }
x11_run_editor "$editor"

fail() { echo "FAILED: $*"; x11_editor_log; exit 1; }

# client_geometry WINDOW: x y width height of the client area on the screen.
client_geometry() {
    LC_ALL=C.UTF-8 xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                           /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
# outer_geometry WINDOW: x y width height with the frame openbox put around it.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry "$1")
    read -r l r t b < <(LC_ALL=C.UTF-8 xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
# is_above LOWER UPPER: UPPER is stacked above LOWER.
is_above() {
    local i=0 low=-1 high=-1 w
    for w in $(x11_stacking); do
        (( w == $1 )) && low=$i
        (( w == $2 )) && high=$i
        i=$((i + 1))
    done
    (( low >= 0 && high > low ))
}
# expect_above TITLE: the window of that title opens above the main window.
expect_above() {
    local win _
    x11_wait_for "$1"
    win=$(x11_shown "$1")
    for _ in $(seq 30); do is_above "$main" "$win" && return 0; sleep 0.1; done
    fail "'$1' lies below the main window (stacking: $(x11_stacking))"
}
# expect_centred TITLE: the frame of that window is centred on the screen
# within 3 s (the window is placed again once the manager has framed it).
expect_centred() {
    local x y w h dx dy _
    for _ in $(seq 30); do
        read -r x y w h < <(outer_geometry "$(x11_shown "$1")")
        dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768))
        (( dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 )) && return 0
        sleep 0.1
    done
    fail "'$1' is not centred: frame $w x $h at $x,$y"
}

# open_with TITLE KEYS...: gives the main window the keys, one group at a
# time, until a window of that title shows; a busy machine may lose a key
# to a menu still opening, so up to three tries.
open_with() {
    local title=$1 keys _ try
    shift
    for try in 1 2 3; do
        x11_focus "Edit Kestrin Data"
        for keys in "$@"; do
            # shellcheck disable=SC2086  # a group holds several keys
            xdo key $keys
            sleep 0.5
        done
        for _ in $(seq 60); do [ -n "$(x11_shown "$title")" ] && return 0; sleep 0.1; done
        xdo key Escape Escape                       # a menu left open
    done
    fail "'$title' did not open"
}

step() { echo "$(date +%T) $*"; }
x11_wait_for "Edit Kestrin Data"
main=$(x11_shown "Edit Kestrin Data")
step delete; open_with "Kestrin Editor" alt+d       # " &Delete: Anna" asks first
expect_above "Kestrin Editor"
x11_wait_gone "Kestrin Editor" n                    # No: Anna stays

# A box right after a dialog closed, when no window of the program is active.
step backup; open_with "Save As" alt+f b                         # &File, &Backup Data File
x11_focus "Save As"
xdo key ctrl+a; xdo type --delay 20 "KESTRIN32.DAT"; xdo key Return
expect_above "Kestrin Editor"                       # "Backup file has same name as the Data file"
x11_wait_gone "Kestrin Editor" Return

about="1998-2026  Ardwell Software  \(907\) 555-0142"
step about; open_with "$about" alt+h a                          # &Help, &About
expect_above "$about"
expect_centred "$about"
x11_wait_gone "$about" Return

step dataloc; open_with " Data Location" alt+h w                  # &Help, &Where is My Data File?
expect_above " Data Location"
expect_centred " Data Location"
x11_wait_gone " Data Location" Escape

# Alt+C would also reach " &Close ": walk the menu bar to Configure instead.
step configure; open_with " Configure Kestrin" alt+f "Right Right Right" Return
expect_above " Configure Kestrin"
read -r _ _ main_w main_h < <(outer_geometry "$main")
for _ in $(seq 30); do
    read -r _ _ conf_w conf_h < <(outer_geometry "$(x11_shown " Configure Kestrin")")
    [ "$conf_w $conf_h" = "$main_w $main_h" ] && break
    sleep 0.1
done
[ "$conf_w $conf_h" = "$main_w $main_h" ] \
    || fail "the configure dialog's frame is $conf_w x $conf_h, the main window's $main_w x $main_h"
x11_wait_gone " Configure Kestrin" Escape

# The help window: put it somewhere, then close and open it ten times.
step help; open_with " Ardwell" F1
xdo windowmove "$(x11_shown " Ardwell")" 211 157
sleep 0.5
read -r px py _ _ < <(client_geometry "$(x11_shown " Ardwell")")
for cycle in $(seq 10); do
    x11_focus " Ardwell"
    xdo key alt+x                                   # E&xit
    x11_wait_gone " Ardwell"
    step "help $cycle"; open_with " Ardwell" F1
    sleep 0.3
    read -r x y _ _ < <(client_geometry "$(x11_shown " Ardwell")")
    [ "$x $y" = "$px $py" ] || fail "opening $cycle put the help window at $x,$y instead of $px,$py"
done
# Left mostly off the screen (as a place saved at another scale would be),
# it opens again wholly on the screen, its frame included.
xdo windowmove "$(x11_shown " Ardwell")" 900 650
sleep 0.5
x11_focus " Ardwell"
xdo key alt+x
x11_wait_gone " Ardwell"
step "help off the screen"; open_with " Ardwell" F1
for _ in $(seq 30); do
    read -r x y w h < <(outer_geometry "$(x11_shown " Ardwell")")
    (( x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768 )) && break
    sleep 0.1
done
(( x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768 )) \
    || fail "the help window opened partly off the screen: frame $w x $h at $x,$y"
x11_focus " Ardwell"
xdo key alt+x
x11_wait_gone " Ardwell"

# The File menu's commands between Backup and Exit: Coming Up, Export and Import.
step comingup; open_with "Coming Up" alt+f u
expect_above "Coming Up"
x11_wait_gone "Coming Up" Escape

step export; open_with "Export Events" alt+f p
x11_focus "Export Events"
xdo key ctrl+a; xdo type --delay 20 "$X11_WORK/phone.ics"; xdo key Return
expect_above "Kestrin Editor"                       # "1 event exported to ..."
x11_wait_gone "Kestrin Editor" Return
grep -q "^SUMMARY:Anna" "$X11_WORK/phone.ics" || fail "the exported calendar holds no Anna"

printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zolt\xc3\xa1n\r\nBDAY:1999-09-09\r\nEND:VCARD\r\n' >"$X11_WORK/card.vcf"
step import; open_with "Import Events" alt+f i
x11_focus "Import Events"
xdo key ctrl+a; xdo type --delay 20 "$X11_WORK/card.vcf"; xdo key Return
expect_above "Import Preview"
x11_wait_gone "Import Preview" Return               # Import is the default button

x11_exit_with_data_bytes 80                         # Anna is still there, and the card's Zoltán
[[ $X11_BYTES == *065a6f6c74e16e* ]] || fail "no Zolt\xe1n (Windows-1252) in the data file: $X11_BYTES"
echo "boxes and dialogs above the main window, dialogs placed by their frames, help window kept its place"
