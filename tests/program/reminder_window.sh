#!/usr/bin/env bash
# The reminder where no notification server shows it: on a session bus with
# none on it, and with no session bus at all, it shows its own window, on
# bare Xvfb and under openbox. Its buttons work from the keyboard: "Open
# Kestrin Editor" starts the editor, "Not today" keeps the rest of the day
# quiet.
#
#   reminder_window.sh REMINDER [openbox]
set -euo pipefail
. "$(dirname "$0")/../support/x11-session.sh"
. "$(dirname "$0")/../support/reminder-session.sh"
reminder_in_bus "$@"
reminder=$1

reminder_test_start de_DE.UTF-8 "${2:-}"

write_data 14 "Bob=+0@42" "Zoë=+2@30"
write_settings 0 2

# A bus without a notification server: the window, and the default button
# opens the editor.
reminder_start "$reminder"
x11_wait_for "Kestrin Reminder" 30
# Said in the session's German.
grep -q "kein Benachrichtigungsdienst" "$X11_WORK/reminder.log" || fail "nothing said of the missing server: $(reminder_log)"
x11_focus "Kestrin Reminder"
xdo key Return
# The editor speaks the session's German too.
x11_wait_for "Kestrin-Daten bearbeiten" 30
EDITOR_PID=$(xdo getwindowpid "$(x11_shown "Kestrin-Daten bearbeiten")")
[ -z "$(x11_shown "Kestrin Reminder")" ] || fail "the window stayed after Open Kestrin Editor"
kill -0 "$REMINDER_PID" || fail "the reminder ended with its window"
kill "$EDITOR_PID"; wait "$EDITOR_PID" 2>/dev/null || true; EDITOR_PID=

# A new event: the window again, and "Not today" (the next button) ends the day.
write_data 14 "Bob=+0@42" "Zoë=+2@30" "Carl=+1@5"
x11_wait_for "Kestrin Reminder" 15
x11_focus "Kestrin Reminder"
xdo key Tab space
for _ in $(seq 50); do grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" 2>/dev/null && break; sleep 0.1; done
grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" || fail "Not today was not kept"
[ -z "$(x11_shown "Kestrin Reminder")" ] || fail "the window stayed after Not today"
write_data 14 "Bob=+0@42" "Zoë=+2@30" "Carl=+1@5" "Dora=+0@9"
sleep 4
[ -z "$(x11_shown "Kestrin Reminder")" ] || fail "a window came after Not today"
reminder_stop

# No session bus at all (the address libdbus reads as none, so that it does
# not launch one of its own for the display): the window all the same.
rm -f "$X11_DATA/kestrin-reminder.state"
reminder_start env DBUS_SESSION_BUS_ADDRESS=disabled: "$reminder"
x11_wait_for "Kestrin Reminder" 30
x11_focus "Kestrin Reminder"
xdo key Escape
for _ in $(seq 50); do [ -z "$(x11_shown "Kestrin Reminder")" ] && break; sleep 0.1; done
[ -z "$(x11_shown "Kestrin Reminder")" ] || fail "Escape did not close the window"
kill -0 "$REMINDER_PID" || fail "the reminder ended when its window closed"
reminder_stop

[ "$failed" = 0 ] && echo "the reminder's own window as expected"
exit "$failed"
