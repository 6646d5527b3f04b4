#!/usr/bin/env bash
# The reminder with the tests' own notification server (it logs every call):
# every notification waits until answered (expire_timeout 0); the server's
# capabilities are asked once; one notification, updated in place with the
# whole list, critical while an event of today is on it; closing it is kept
# until something new comes; the sound of today's reminder, and the setting
# that turns it off; the answers as actions of their own; where the server
# shows no actions, the reminder's own window with "Done" for each event;
# "Open Kestrin Editor" with no editor says so in the notification.
#
#   reminder_notifications.sh REMINDER
set -euo pipefail
. "$(dirname "$0")/../support/x11-session.sh"
. "$(dirname "$0")/../support/reminder-session.sh"
reminder_in_bus "$@"
reminder=$1

reminder_test_start en_GB.UTF-8 "${2:-}"
notes_start "actions,body,body-markup,sound"

# At start: today's event and one in three days, critical, with a sound.
write_data 14 "Bob & Co=+0@42" "Anna=+3@30"
write_settings 0 2
reminder_start "$reminder" --idle-minutes 1440
notes_wait 1
anna_day=$(LC_ALL=C.UTF-8 date -d "+3 days" "+%a, %-d %b")
first=$(notes_last id)
[ "$(notes_last body)" = "Bob &amp; Co: 42 today
Anna turns 30 in 3 days ($anna_day)" ] || fail "the start-up reminder said: $(notes_last body)"
[ "$(notes_query "notifies[-1]['hints']['urgency']")" = 2 ] || fail "not critical: $(notes_last hints)"
[ "$(notes_query "notifies[-1]['hints'].get('sound-name')")" = message-new-instant ] || fail "no sound: $(notes_last hints)"
[ "$(notes_last actions)" = "['default', 'Open Kestrin Editor', 'open', 'Open Kestrin Editor', 'later', 'Remind me later', 'not-today', 'Not today', 'show-all', 'Show all...']" ] \
    || fail "the actions: $(notes_last actions)"

# A new event in three days, the sound turned off: the same notification
# takes the whole list, today's line first, still critical.
write_reminder_ini "Sound=0"
write_data 14 "Bob & Co=+0@42" "Anna=+3@30" "Carl=+3@26"
notes_wait_body "Carl" 10
[ "$(notes_query "sorted(set(n['replaces_id'] for n in notifies[1:]))")" = "[$first]" ] \
    || fail "a second notification, not the first updated: $(notes_query "[n['replaces_id'] for n in notifies]")"
[ "$(notes_last body)" = "Bob &amp; Co: 42 today
Anna turns 30 in 3 days ($anna_day)
Carl turns 26 in 3 days ($anna_day)" ] || fail "after a change: $(notes_last body)"
[ "$(notes_query "notifies[-1]['hints']['urgency']")" = 2 ] || fail "no longer critical after a change"
[ "$(notes_query "notifies[-1]['hints'].get('sound-name')")" = None ] || fail "a sound with Sound=0"

# The user closes it: the same list written again brings nothing; an event
# newly due opens a new notification, with the whole list.
notes_close "$first"
sleep 1
count=$(notes_count)
write_data 14 "Carl=+3@26" "Anna=+3@30" "Bob & Co=+0@42"
sleep 4
[ "$(notes_count)" = "$count" ] || fail "a closed reminder came back for a change alone: $(notes_last body)"
write_data 14 "Carl=+3@26" "Anna=+3@30" "Bob & Co=+0@42" "Dora=+5@9"
notes_wait $((count + 1)) 10
[ "$(notes_last replaces_id)" = 0 ] || fail "the closed notification was replaced: $(notes_last replaces_id)"
[ "$(notes_query "notifies[-1]['body'].count(chr(10)) + 1")" = 4 ] || fail "not the whole list: $(notes_last body)"

# The reminder's own writes of its state are no change: nothing more comes.
count=$(notes_count)
sleep 4
[ "$(notes_count)" = "$count" ] || fail "the reminder reacted to its own files: $(notes_last body)"
# Every reminder waits until answered; the capabilities were asked once.
[ "$(notes_query "sorted(set(n['expire_timeout'] for n in notifies))")" = "[0]" ] \
    || fail "expire_timeout: $(notes_query "[n['expire_timeout'] for n in notifies]")"
[ "$(notes_query "sum(c['call'] == 'GetCapabilities' for c in calls)")" = 1 ] || fail "capabilities asked more than once"

# "Not today" as its own action: nothing more this day.
notes_invoke "$(notes_last id)" not-today
for _ in $(seq 50); do grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" 2>/dev/null && break; sleep 0.1; done
grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" || fail "Not today was not kept"
reminder_stop

# "Open Kestrin Editor" where no editor is found: said in the notification.
rm -f "$X11_DATA/kestrin-reminder.state"
mkdir -p "$X11_WORK/alone"
cp "$reminder" "$X11_WORK/alone/"
count=$(notes_count)
PATH=/usr/bin:/bin reminder_start "$X11_WORK/alone/$(basename "$reminder")" --idle-minutes 1440
notes_wait $((count + 1))
notes_invoke "$(notes_last id)" open
notes_wait $((count + 2)) 10
grep -q "kestrin-editor was found neither beside this program nor on PATH" <<<"$(notes_last body)" \
    || fail "no editor, and the notification did not say so: $(notes_last body)"
reminder_stop


# The data folder removed and made again is followed again.
rm -f "$X11_DATA/kestrin-reminder.state"
write_data 14 "Anna=+3@30"
count=$(notes_count)
reminder_start "$reminder" --idle-minutes 1440
notes_wait $((count + 1))
rm -rf "$X11_DATA"
sleep 3
write_data 14 "Anna=+3@30" "Eve=+0@50"
write_settings 0 2
notes_wait $((count + 2)) 15
grep -q "^Eve: 50 today" <<<"$(notes_last body)" || fail "the folder made again: $(notes_last body)"
reminder_stop

# A server without actions: the reminder's own window, not a notification;
# "Done" on one event (after the answers for all in the Tab order) leaves
# the others.
notes_stop
notes_start "body"
rm -f "$X11_DATA/kestrin-reminder.state"
write_data 14 "Bob=+0@42" "Anna=+3@30"
reminder_start "$reminder" --idle-minutes 1440
x11_wait_for "Kestrin Reminder" 30
[ "$(notes_count)" = 0 ] || fail "a notification that cannot be answered: $(notes_last body)"
x11_focus "Kestrin Reminder"
xdo key Tab Tab Tab Tab space
for _ in $(seq 50); do grep -q '^done=' "$X11_DATA/kestrin-reminder.state" 2>/dev/null && break; sleep 0.1; done
[ "$(grep -c '^done=' "$X11_DATA/kestrin-reminder.state")" = 1 ] && grep -q "^done=$(date +%F):426f62:" "$X11_DATA/kestrin-reminder.state" \
    || fail "Done on Bob was not kept: $(cat "$X11_DATA/kestrin-reminder.state")"
[ -n "$(x11_shown "Kestrin Reminder")" ] || fail "the window went with one event's Done"
reminder_stop
notes_stop
notes_start "actions,body"
reminder_start "$reminder" --idle-minutes 1440
notes_wait 1
[ "$(notes_last body)" = "Anna turns 30 in 3 days ($anna_day)" ] || fail "after Done on Bob: $(notes_last body)"
# "Show all..." opens the window.
notes_invoke "$(notes_last id)" show-all
x11_wait_for "Kestrin Reminder" 30
reminder_stop

# At midnight during an idle spell: one notification, updated in place.
rm -f "$X11_DATA/kestrin-reminder.state"
write_data 14 "Anna=1996-12-15"
write_settings 2 1
count=$(notes_count)
FAKETIME="@2026-12-14 23:59:56" reminder_start_faked "$reminder" --idle-minutes 0.033
notes_wait $((count + 1)) 15
sleep 8
[ "$(notes_query "notifies[-1]['body']")" = "Anna: 30 today" ] || fail "after midnight: $(notes_last body)"
[ "$(notes_query "len(set(n['id'] for n in notifies[$count:]))")" = 1 ] \
    || fail "more than one notification at midnight: $(notes_query "[(n['id'], n['replaces_id'], n['body']) for n in notifies[$count:]]")"
reminder_stop

# The time of day, with both show settings at "Never": at 10:00, not before.
rm -f "$X11_DATA/kestrin-reminder.state"
write_settings 2 2
write_reminder_ini "TimeOfDay=10:00"
count=$(notes_count)
FAKETIME="@2026-12-14 09:59:52" reminder_start_faked "$reminder" --idle-minutes 1440
sleep 4
[ "$(notes_count)" = "$count" ] || fail "the time of day reminded before its time: $(notes_last body)"
notes_wait $((count + 1)) 15
[ "$(notes_last body)" = "Anna turns 30 tomorrow (Tue, 15 Dec)" ] || fail "at the time of day: $(notes_last body)"
reminder_stop

# A resume from suspend after the clock moved on a day: the new day is
# noticed at once (logind's PrepareForSleep, here on the session bus).
notes_stop
notes_start "actions,body" --logind
rm -f "$X11_DATA/kestrin-reminder.state"
write_reminder_ini
write_settings 2 0
echo "@2026-12-14 12:00:00" >"$X11_WORK/faketime"
FAKETIME_TIMESTAMP_FILE="$X11_WORK/faketime" FAKETIME_NO_CACHE=1 KESTRIN_REMINDER_LOGIND_BUS=session \
    reminder_start_faked "$reminder" --idle-minutes 1440
sleep 3
[ "$(notes_count)" = 0 ] || fail "a reminder on 14 December: $(notes_last body)"
echo "@2026-12-15 12:00:00" >"$X11_WORK/faketime"
notes_resume
notes_wait 1 10
[ "$(notes_last body)" = "Anna: 30 today" ] || fail "after the resume: $(notes_last body)"
reminder_stop

[ "$failed" = 0 ] && echo "the reminder's notifications as expected"
exit "$failed"
