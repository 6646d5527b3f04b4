#!/usr/bin/env bash
# The reminder while the user is idle, with the idle time of the real X
# server (its MIT-SCREEN-SAVER extension) on a private Xvfb and dunst on a
# private session bus: no reminder while xdotool gives input, one when the
# input stops for the threshold; "Always" reminds again at the next idle
# spell, "Once a Day" does not. And the day changing while it runs (faketime
# just before midnight): the event that comes up the new day is shown.
#
#   reminder_idle.sh REMINDER [openbox]
set -euo pipefail
. "$(dirname "$0")/../support/x11-session.sh"
. "$(dirname "$0")/../support/reminder-session.sh"
reminder_in_bus "$@"
reminder=$1

reminder_test_start en_GB.UTF-8 "${2:-}"
dunst_start

# active SECONDS: mouse input every half second.
active() {
    local i
    for i in $(seq $(( $1 * 2 ))); do xdo mousemove $(( 100 + i % 2 * 50 )) 200; sleep 0.5; done
}

# Not at start ("Never"); idle after 2 s without input.
write_data 14 "Bob=+0@42" "Anna=+3@30"
write_settings 2 1
xdo mousemove 10 10
reminder_start "$reminder" --idle-minutes 0.033
active 6
[ "$(dunst_displayed)" = 0 ] || fail "a reminder came while the user gave input"
dunst_wait_displayed 1 15
dunst_shown
anna_day=$(LC_ALL=C.UTF-8 date -d "+3 days" "+%a, %-d %b")
[ "$SHOWN" = "[Coming up|critical|org.ardwell.KestrinEditor|org.ardwell.KestrinEditor]
Bob: 42 today
Anna turns 30 in 3 days ($anna_day)" ] || fail "the idle reminder said: $SHOWN"
grep -q "idle" "$X11_WORK/reminder.log" && fail "the reminder said: $(cat "$X11_WORK/reminder.log")"
# "Always": input, then the next idle spell reminds again.
active 3
dunst_wait_displayed 1 15
dunst_shown
reminder_stop

# "Once a Day": one reminder for the day's first idle spell only, also
# after the program started again.
rm -f "$X11_DATA/kestrin-reminder.state"
write_settings 2 0
reminder_start "$reminder" --idle-minutes 0.033
dunst_wait_displayed 1 15
dunst_shown
active 2
sleep 5
[ "$(dunst_displayed)" = 0 ] || fail "\"Once a Day\" reminded at a second idle spell"
reminder_stop
reminder_start "$reminder" --idle-minutes 0.033
sleep 5
[ "$(dunst_displayed)" = 0 ] || fail "\"Once a Day\" reminded again after a new start"
reminder_stop

# The day changes while the reminder runs: at the start, 26 February 2027,
# the 29 February of a leap year two days away (on 28 February, the year
# being common), beyond the one day of warning; after midnight it is tomorrow.
rm -f "$X11_DATA/kestrin-reminder.state"
write_data 1 "March=1990-03-01" "Leap=2000-02-29"
write_settings 0 2
FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    reminder_start faketime -f "@2027-02-26 23:59:57" "$reminder"
sleep 2
[ "$(dunst_displayed)" = 0 ] || { dunst_shown; fail "a reminder on 26 February: $SHOWN"; }
dunst_wait_displayed 1 15
dunst_shown
[ "$SHOWN" = "[Coming up|normal|org.ardwell.KestrinEditor|org.ardwell.KestrinEditor]
Leap turns 27 tomorrow (Sun, 28 Feb)" ] || fail "after midnight: $SHOWN"
reminder_stop

[ "$failed" = 0 ] && echo "reminders while idle and at a new day as expected"
exit "$failed"
