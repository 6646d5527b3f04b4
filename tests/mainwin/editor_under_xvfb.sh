#!/usr/bin/env bash
# Runs the real editor on a private X server as a user would: start it on a
# fresh home folder, answer the empty-list message, add an event through the
# new event dialog with the keyboard, leave through the File menu, and check
# the bytes of the data file it wrote.
#   editor_under_xvfb.sh EDITOR [openbox]
# With "openbox" a stacking window manager frames, stacks and focuses the windows.
set -euo pipefail
editor=$1
. "$(dirname "$0")/../support/x11-session.sh"
x11_start "${2:-}"
x11_fresh_home
export ASAN_OPTIONS=detect_leaks=0
x11_run_editor "$editor"

x11_wait_for "Kestrin Editor"                 # the empty-list message box
x11_wait_gone "Kestrin Editor" Return
x11_wait_for "Edit Kestrin Data"
x11_focus "Edit Kestrin Data"
xdo key Insert
x11_wait_for "Enter a new record"
x11_focus "Enter a new record"
xdo type --delay 30 "Anna"
xdo key Return                                # Enter moves on to the date box
xdo type --delay 30 "3/14/1980"
xdo key alt+a                                 # &Accept
x11_wait_gone "Enter a new record"
data="$X11_DATA/KESTRIN32.DAT"
for _ in $(seq 100); do [ "$(stat -c %s "$data" 2>/dev/null)" = 40 ] && break; sleep 0.1; done
x11_focus "Edit Kestrin Data"
xdo key alt+f; sleep 0.5; xdo key e           # &File, &Exit
x11_wait_editor_exit

[ -f "$data" ] || { echo "no data file at $data"; exit 1; }
bytes=$(od -An -tx1 -v "$data" | tr -d ' \n')
# One 40-byte record: name length 4 and "Anna", date 29294.0 (14 March 1980)
# at offset 24, ToggleOff 0 at 32, WarnDays 0 at 36 (the slot was empty).
[ ${#bytes} -eq 80 ] || { echo "expected 40 bytes, got: $bytes"; exit 1; }
check() {  # offset, hex
    local got=${bytes:$(($1 * 2)):${#2}}
    [ "$got" = "$2" ] || { echo "at offset $1 expected $2, got $got (file: $bytes)"; exit 1; }
}
check 0 "04416e6e61"
check 24 "00000000809bdc40"
check 32 "00"
check 36 "00000000"
echo "data file as expected under ${X11_WM}: $bytes"
