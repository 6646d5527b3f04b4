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
x11_run_editor "$editor"

x11_start_adding
xdo type --delay 30 "Anna"
xdo key Return                                # Enter moves on to the date box
xdo type --delay 30 "3/14/1980"
xdo key alt+a                                 # &Accept
x11_wait_gone "Enter a new record"
x11_exit_with_data_bytes 40
bytes=$X11_BYTES
# One 40-byte record: name length 4 and "Anna", date 29294.0 (14 March 1980)
# at offset 24, ToggleOff 0 at 32, WarnDays 0 at 36 (the slot was empty).
check() {  # offset, hex
    local got=${bytes:$(($1 * 2)):${#2}}
    [ "$got" = "$2" ] || { echo "at offset $1 expected $2, got $got (file: $bytes)"; exit 1; }
}
check 0 "04416e6e61"
check 24 "00000000809bdc40"
check 32 "00"
check 36 "00000000"
echo "data file as expected under ${X11_WM}: $bytes"
