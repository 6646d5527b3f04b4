#!/usr/bin/env bash
# Runs the real editor on a private X server as a user would: start it on a
# fresh home folder, answer the empty-list message, add an event through the
# new event dialog with the keyboard, leave through the File menu, and check
# the bytes of the data file it wrote.
set -euo pipefail
editor=$1

work=$(mktemp -d)
xvfb_pid=
editor_pid=
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# The documents folder is $HOME/Documents when no user-dirs file says otherwise.
mkdir -p "$work/home/Documents"
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
export QT_QPA_PLATFORM=xcb
"$editor" 2>"$work/editor.log" &
editor_pid=$!

wait_for() {  # a window with this exact title, shown
    xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null
}
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true; }
wait_gone() {  # title [key]: waits until the window has gone, giving it the key now and then
    for i in $(seq 150); do
        local win
        win=$(shown "$1")
        [ -z "$win" ] && return 0
        if [ -n "${2:-}" ] && (( i % 15 == 1 )); then
            xdotool windowfocus --sync "$win" 2>/dev/null || true
            xdotool key "$2"
        fi
        sleep 0.2
    done
    echo "the window '$1' did not close"; cat "$work/editor.log"; exit 1
}
# With no window manager nobody hands the focus back when a box or dialog goes.
focus_main() { xdotool windowfocus --sync "$(shown "Edit Kestrin Data")"; sleep 0.3; }

wait_for "Kestrin Editor"                 # the empty-list message box
wait_gone "Kestrin Editor" Return
wait_for "Edit Kestrin Data"
focus_main
xdotool key Insert
wait_for "Enter a new record"
xdotool windowfocus --sync "$(shown "Enter a new record")"; sleep 0.3
xdotool type --delay 30 "Anna"
xdotool key Return                        # Enter moves on to the date box
xdotool type --delay 30 "3/14/1980"
xdotool key alt+a                         # &Accept
wait_gone "Enter a new record"
data="$HOME/Documents/Ardwell/Kestrin/KESTRIN32.DAT"
for _ in $(seq 100); do [ "$(stat -c %s "$data" 2>/dev/null)" = 40 ] && break; sleep 0.1; done
focus_main
xdotool key alt+f; sleep 0.5; xdotool key e   # &File, &Exit

for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$editor_pid" 2>/dev/null; then
    echo "the editor did not end after File > Exit"; cat "$work/editor.log"; exit 1
fi
wait "$editor_pid" || { echo "the editor failed"; cat "$work/editor.log"; exit 1; }
editor_pid=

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
echo "data file as expected: $bytes"
