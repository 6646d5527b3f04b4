#!/usr/bin/env bash
# "Remind me later" with SnoozeMinutes=1, on the tests' own notification
# server: the reminder goes, and comes again after the minute, not before,
# also when the program was ended and started again within the minute. The
# only test that waits a real minute.
#
#   reminder_snooze.sh REMINDER
set -euo pipefail
. "$(dirname "$0")/../support/x11-session.sh"
. "$(dirname "$0")/../support/reminder-session.sh"
reminder_in_bus "$@"
reminder=$1

reminder_test_start en_GB.UTF-8
notes_start "actions,body"

write_data 14 "Bob=+0@42" "Anna=+3@30"
write_settings 0 0
write_reminder_ini "SnoozeMinutes=1"
reminder_start "$reminder" --idle-minutes 1440
notes_wait 1
notes_invoke "$(notes_last id)" later
snoozed=$(date +%s)
for _ in $(seq 50); do grep -q '^snooze-until=' "$X11_DATA/kestrin-reminder.state" 2>/dev/null && break; sleep 0.1; done
grep -q '^snooze-until=' "$X11_DATA/kestrin-reminder.state" || fail "the snooze was not kept"
# Ended and started again within the minute: still quiet until it is over.
sleep 10
reminder_stop
reminder_start "$reminder" --idle-minutes 1440
# A change of the files does not end the snooze either.
write_data 14 "Bob=+0@42" "Anna=+3@30" "Carl=+2@5"
while [ $(( $(date +%s) - snoozed )) -lt 55 ]; do
    [ "$(notes_count)" = 1 ] || { fail "the reminder came back after $(( $(date +%s) - snoozed )) s: $(notes_last body)"; break; }
    sleep 1
done
notes_wait 2 20
waited=$(( $(date +%s) - snoozed ))
[ "$waited" -ge 59 ] || fail "back after $waited s, before the minute was over"
[ "$(notes_query "notifies[-1]['body'].count(chr(10)) + 1")" = 3 ] || fail "after the snooze: $(notes_last body)"
grep -q '^snooze-until=' "$X11_DATA/kestrin-reminder.state" && fail "the snooze stayed in the state file"
reminder_stop

[ "$failed" = 0 ] && echo "Remind me later as expected"
exit "$failed"
