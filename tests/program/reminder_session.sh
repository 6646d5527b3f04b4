#!/usr/bin/env bash
# The reminder at login in a session of its own: a private session bus,
# dunst as the notification server on a private X server (with openbox when
# asked). It shows the events due, soonest first, leaves out those with the
# ToggleOff flag, opens the editor from the notification's action, picks up
# an event the editor adds, stays quiet after "Not today", and a second start
# ends at once. Under a German locale it speaks German.
#
#   reminder_session.sh REMINDER [openbox]
set -euo pipefail
. "$(dirname "$0")/../support/x11-session.sh"
. "$(dirname "$0")/../support/reminder-session.sh"
reminder_in_bus "$@"
reminder=$1

reminder_test_start en_GB.UTF-8 "${2:-}"
dunst_start

# Idle reminders are kept out of the way: the threshold is a day.
write_data 7 "Anna=+5@46" "Bob & Co=+0@42" "Hidden=+0@30=off" "Zoë Østergård=+1@1" "Later=+8@20" "<i>Carl</i>=+5@9"
write_settings 0 0
today=$(date +%F)
reminder_start "$reminder" --idle-minutes 1440
dunst_wait_displayed 1

# A second start, as the autostart entry and a manual start make, ends at once.
status=0
timeout 10 "$reminder" --idle-minutes 1440 >"$X11_WORK/second.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "a second start ended with status $status: $(cat "$X11_WORK/second.log")"
[ "$(dunst_displayed)" = 1 ] || fail "a second start showed a reminder too"

# "Open Kestrin Editor" is the notification's default action, as a click on it.
dunstctl action 0
x11_wait_for "Edit Kestrin Data" 30
editor_window=$(x11_shown "Edit Kestrin Data")
EDITOR_PID=$(xdo getwindowpid "$editor_window")
[ "$(dunst_displayed)" = 0 ] || fail "the notification stayed up after its action"
dunst_shown
# Soonest first; a name is shown as typed, never read as markup.
anna_day=$(LC_ALL=C.UTF-8 date -d "+5 days" "+%a, %-d %b")
zoe_day=$(LC_ALL=C.UTF-8 date -d "+1 day" "+%a, %-d %b")
want="[Coming up|critical|org.ardwell.KestrinEditor|org.ardwell.KestrinEditor]
Bob & Co: 42 today
Zoë Østergård turns 1 tomorrow ($zoe_day)
Anna turns 46 in 5 days ($anna_day)
<i>Carl</i> turns 9 in 5 days ($anna_day)"
[ "$SHOWN" = "$want" ] || fail "the start-up reminder said
$SHOWN
instead of
$want"

# The editor adds an event in two days (its save replaces the file): it is
# reminded within a few seconds, in the whole list, today's event first and
# still urgent.
write_data 7 "Anna=+5@46" "Bob & Co=+0@42" "Hidden=+0@30=off" "Zoë Østergård=+1@1" "Later=+8@20" "<i>Carl</i>=+5@9" "Newcomer=+2@10"
dunst_wait_displayed 1 10
dunst_shown
new_day=$(LC_ALL=C.UTF-8 date -d "+2 days" "+%a, %-d %b")
[ "$SHOWN" = "[Coming up|critical|org.ardwell.KestrinEditor|org.ardwell.KestrinEditor]
Bob & Co: 42 today
Zoë Østergård turns 1 tomorrow ($zoe_day)
Newcomer turns 10 in 2 days ($new_day)
Anna turns 46 in 5 days ($anna_day)
<i>Carl</i> turns 9 in 5 days ($anna_day)" ] || fail "after the editor's change: $SHOWN"

# The same file written again, re-sorted: nothing new, nothing shown.
write_data 7 "Newcomer=+2@10" "<i>Carl</i>=+5@9" "Later=+8@20" "Zoë Østergård=+1@1" "Bob & Co=+0@42" "Hidden=+0@30=off" "Anna=+5@46"
sleep 4
[ "$(dunst_displayed)" = 0 ] || fail "an event already shown today was shown again for a change alone"

# "Not today": the next change brings nothing more this day.
write_data 7 "Anna=+5@46" "Bob & Co=+0@42" "Second=+0@3"
dunst_wait_displayed 1 10
dunst_pick "Not today"
for _ in $(seq 50); do [ "$(dunst_displayed)" = 0 ] && break; sleep 0.1; done
[ "$(dunst_displayed)" = 0 ] || fail "the notification stayed up after Not today"
for _ in $(seq 50); do grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" 2>/dev/null && break; sleep 0.1; done
grep -q '^not-today=1' "$X11_DATA/kestrin-reminder.state" || fail "Not today was not kept"
write_data 7 "Anna=+5@46" "Bob & Co=+0@42" "Second=+0@3" "Third=+0@5"
sleep 4
[ "$(dunst_displayed)" = 0 ] || fail "a reminder came after Not today"

# --now shows the start-up reminder also after "Not today", and ends with
# status 0 once its notification has gone.
"$reminder" --now >"$X11_WORK/now.log" 2>&1 &
now_pid=$!
dunst_wait_displayed 1 10
dunstctl close-all
for _ in $(seq 50); do kill -0 "$now_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$now_pid" 2>/dev/null && { kill "$now_pid"; fail "--now did not end when its notification closed"; }
status=0
wait "$now_pid" || status=$?
[ "$status" = 0 ] || fail "--now ended with status $status: $(cat "$X11_WORK/now.log")"

# In German: the notification's summary, lines and actions; "Heute nicht
# mehr" chosen from dunst's menu as a user does ends --now.
dunst_shown
LANG=de_DE.UTF-8 "$reminder" --now >"$X11_WORK/now-de.log" 2>&1 &
now_pid=$!
dunst_wait_displayed 1 10
dunst_pick "Heute nicht mehr"
for _ in $(seq 50); do kill -0 "$now_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$now_pid" 2>/dev/null && { kill "$now_pid"; fail "--now did not end after Heute nicht mehr"; }
status=0
wait "$now_pid" || status=$?
[ "$status" = 0 ] || fail "--now in German ended with status $status: $(cat "$X11_WORK/now-de.log")"
dunst_shown
[ "$(head -n 4 <<<"$SHOWN")" = "[Demnächst|critical|org.ardwell.KestrinEditor|org.ardwell.KestrinEditor]
Bob & Co: heute 42
Second: heute 3
Third: heute 5" ] && grep -qx "Anna wird in 5 Tagen 46 (.*)" <<<"$SHOWN" \
    || fail "the reminder in German said
$SHOWN"

# The reminder never changed the editor's files.
kill -0 "$REMINDER_PID" || fail "the reminder ended"
reminder_stop
ls "$X11_DATA" | grep -qv -e '^KESTRIN32.DAT$' -e '^kestrin.ini$' -e '^kestrin-reminder.state$' -e '^qv...\.hgz$' \
    -e '^html$' -e '^hlp.crc$' -e '^kestrin-editor' && fail "unexpected files in the data folder: $(ls "$X11_DATA")"
[ "$(date +%F)" = "$today" ] || { echo "the day changed during the test; run it again"; exit 1; }
[ "$failed" = 0 ] && echo "the reminder's session as expected"
exit "$failed"
