#!/usr/bin/env bash
# The desktop entry's "Configure Reminders" action as a user meets it under a
# window manager: on a fresh home with an empty list it opens the configure
# dialog at once (no empty-list message first) and the editor stays for the
# first event; started again while that editor runs, it ends at once with
# status 0 and the running editor opens the dialog.
#   configure_under_openbox.sh EDITOR DESKTOP_ENTRY
set -euo pipefail
editor=$1
entry=$2
. "$(dirname "$0")/../support/x11-session.sh"
x11_start openbox
x11_fresh_home

# The action's command line, with the build's editor in place of the installed one.
action=$(awk '/^\[Desktop Action Configure\]/ { inside = 1; next } /^\[/ { inside = 0 }
              inside && /^Exec=/ { sub(/^Exec=/, ""); print; exit }' "$entry")
[[ $action == "kestrin-editor "* ]] || { echo "no Configure action in $entry: '$action'"; exit 1; }
read -r -a arguments <<<"${action#kestrin-editor }"

x11_run_editor "$editor" "${arguments[@]}"
x11_wait_for " Configure Kestrin"
[ -z "$(x11_shown "Kestrin Editor")" ] || { echo "a message box came before the dialog"; exit 1; }
x11_wait_gone " Configure Kestrin" Escape
sleep 1
[ -n "$(x11_shown "Edit Kestrin Data")" ] || { echo "the editor did not stay open on the empty list"; exit 1; }

# A second start with the action: the running editor opens the dialog.
status=0
"$editor" "${arguments[@]}" 2>"$X11_WORK/second.log" || status=$?
[ "$status" = 0 ] || { echo "the second start ended with $status:"; cat "$X11_WORK/second.log"; exit 1; }
x11_wait_for " Configure Kestrin"
x11_wait_gone " Configure Kestrin" Escape

x11_exit_with_data_bytes 0
echo "Configure Reminders reached the dialog at start and in the running editor"
