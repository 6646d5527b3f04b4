#!/usr/bin/env bash
# The data folder as the real program meets it on a real X server under a
# window manager (openbox):
#  1. a second start on the same data folder brings the running editor back
#     from the task bar and ends, touching no file;
#  2. run as an unprivileged user (nobody): a write-protected data file is
#     left as it is when the user deletes an event, and a data file in a
#     folder that takes no new file is rewritten in place. The user runs a
#     copy of the program, as the checkout may sit in a folder only root
#     may enter.
#   files_under_xvfb.sh EDITOR
set -euo pipefail
editor=$1
. "$(dirname "$0")/../support/x11-session.sh"
x11_start openbox
x11_fresh_home
main="Edit Kestrin Data"

# 1. A second start.
x11_run_editor "$editor"
x11_wait_for "Kestrin Editor"                 # the empty-list message box
x11_wait_gone "Kestrin Editor" Return
x11_wait_for "$main"
xdo windowminimize --sync "$(x11_shown "$main")"
for _ in $(seq 50); do [ -z "$(x11_shown "$main")" ] && break; sleep 0.1; done
[ -z "$(x11_shown "$main")" ] || { echo "the editor did not minimise"; exit 1; }
before=$(ls -la --time-style=full-iso "$X11_DATA" | md5sum)
status=0
timeout 60 "$editor" 2>"$X11_WORK/second.log" || status=$?
[ "$status" = 0 ] || { echo "the second start ended with $status"; cat "$X11_WORK/second.log"; exit 1; }
x11_wait_for "$main" 10                       # back from the task bar
[ "$(ls -la --time-style=full-iso "$X11_DATA" | md5sum)" = "$before" ] \
    || { echo "the second start changed the data folder"; ls -la "$X11_DATA"; exit 1; }
x11_focus "$main"
xdo key alt+f; sleep 0.5; xdo key e           # &File, &Exit
x11_wait_editor_exit
[ ! -e "$X11_DATA/kestrin-editor.lock" ] || { echo "the lock outlived the editor"; exit 1; }
echo "a second start brought the running editor to the front"

# 2. As an unprivileged user, where permissions are real.
if [ "$(id -u)" != 0 ]; then
    echo "not root: the unprivileged runs are skipped"
    exit 0
fi
# One event, "Anna", 14 March 1980.
{ printf '\004Anna'; head -c 23 /dev/zero; printf '\200\233\334\100'; head -c 8 /dev/zero; } \
    > "$X11_DATA/KESTRIN32.DAT"
chown -R nobody "$HOME"
chmod 0444 "$X11_DATA/KESTRIN32.DAT"
x11_program_copy "$editor"
as_nobody() { runuser -u nobody -- env HOME="$HOME" DISPLAY="$DISPLAY" LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@"; }

# delete_the_event: deletes the selected event and answers what follows.
delete_the_event() {
    x11_wait_for "$main"
    x11_focus "$main"
    xdo key alt+d                             # &Delete: Anna
    x11_wait_for "Kestrin Editor"
    x11_focus "Kestrin Editor"
    xdo key alt+y
    sleep 1
    x11_wait_gone "Kestrin Editor" Return     # whatever the save had to say
    x11_focus "$main"
    xdo key alt+f; sleep 0.5; xdo key e
    # A change that was not saved is tried once more, with the same messages,
    # and then the question whether to close anyway: Return to each.
    sleep 1
    x11_wait_gone "Kestrin Editor" Return
    x11_wait_editor_exit
}

x11_run_editor as_nobody "$X11_PROGRAM"
delete_the_event
[ "$(stat -c %s "$X11_DATA/KESTRIN32.DAT")" = 40 ] || { echo "the protected data file was replaced"; exit 1; }
[ "$(stat -c %a "$X11_DATA/KESTRIN32.DAT")" = 444 ] || { echo "the protection was changed"; exit 1; }
echo "a write-protected data file stayed as it was"

chmod 0644 "$X11_DATA/KESTRIN32.DAT"
chmod 0555 "$X11_DATA"
x11_run_editor as_nobody "$X11_PROGRAM"
delete_the_event
chmod 0755 "$X11_DATA"
[ "$(stat -c %s "$X11_DATA/KESTRIN32.DAT")" = 0 ] || { echo "the data file was not rewritten in place"; exit 1; }
if ls "$X11_DATA" | grep -q '\.tmp-'; then echo "a temporary file was left"; exit 1; fi
echo "a data file in a folder that takes no new file was saved in place"
