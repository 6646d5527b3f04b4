#!/usr/bin/env bash
# What the reminder costs a laptop when nothing happens: a session of its own
# (a private session bus, dunst on a private Xvfb), the user active (xdotool
# moves the mouse every 20 s). The reminder in three states: no event due;
# events due, their reminder shown, a time of day set for later; events due
# and snoozed with "Remind me later". Each of them and its floor (B,
# bench/reminder_floor.cpp: a QGuiApplication on the session bus that idles)
# run one after the other, each for SPAN seconds after a warm-up, ROUNDS
# times. From /proc/PID/stat (utime + stime) and /proc/PID/status
# (voluntary_ctxt_switches, VmHWM): CPU time, wake-ups per minute over the
# span, and peak memory. Goals: in each state no more wake-ups a minute than
# the floor's (nothing of the reminder's own: no polling), peak memory at most
# 1.3 times the floor's.
#
#   bench/reminder-cost.sh BUILD_FOLDER [SPAN_SECONDS, default 300] [ROUNDS, default 2]
set -euo pipefail
build=$(realpath "$1")
span=${2:-300}
rounds=${3:-2}
here="$(cd "$(dirname "$0")" && pwd)"
support="$here/../tests/support"
if [ -z "${KESTRIN_TEST_BUS:-}" ]; then
    KESTRIN_TEST_BUS=1 exec dbus-run-session --config-file="$support/session-bus.conf" -- "$0" "$build" "$span" "$rounds" \
        2> >(grep -v 'Failed to set fd limit' >&2)
fi
. "$support/x11-session.sh"
. "$support/reminder-session.sh"
for program in "$build/kestrin-reminder" "$build/bench/reminder_floor"; do
    [ -x "$program" ] || { echo "no $program: build with -DKESTRIN_BENCH=ON"; exit 1; }
done

x11_start
x11_fresh_home
dunst_start
# set_up STATE: the files for one state of the reminder; no state left from before.
set_up() {
    rm -f "$X11_DATA/kestrin-reminder.state" "$X11_DATA/kestrin-reminder.ini"
    dunstctl close-all 2>/dev/null || true
    case $1 in
    nothing-due)
        write_data 14 "Far away=+100@40" "Further=+200@30"
        write_settings 0 0 ;;
    time-of-day)
        write_data 14 "Today=+0@40" "Soon=+3@30"
        write_settings 0 2
        write_reminder_ini "TimeOfDay=$(date -d '+3 hours' +%H:%M)" ;;
    snoozed)
        write_data 14 "Today=+0@40" "Soon=+3@30"
        write_settings 0 0
        printf 'kestrin-reminder state 1\nday=%s\nnot-today=0\nidle-shown=0\nsnooze-until=%s\n' \
            "$(date +%F)" "$(( $(date +%s) + 3 * 3600 ))" >"$X11_DATA/kestrin-reminder.state" ;;
    esac
}

# The user at work: input every 20 s, well inside the idle threshold.
( while :; do xdo mousemove $(( RANDOM % 800 + 100 )) $(( RANDOM % 600 + 100 )); sleep 20; done ) &
X11_PIDS+=($!)

ticks=$(getconf CLK_TCK)
warmup=10
# measure NAME PROGRAM...: runs it for the warm-up and the span; prints
# "NAME cpu_seconds wakeups_per_minute vmhwm_kib" (CPU and wake-ups over the span).
measure() {
    local name=$1; shift
    "$@" >/dev/null 2>"$X11_WORK/$name.log" &
    local pid=$!
    sleep "$warmup"
    local cpu0 sw0
    cpu0=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sw0=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
    sleep "$span"
    local cpu1 sw1 hwm
    cpu1=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sw1=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status")
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v n="$name" -v c=$(( cpu1 - cpu0 )) -v t="$ticks" -v s=$(( sw1 - sw0 )) -v span="$span" -v h="$hwm" \
        'BEGIN { printf "%s %.3f %.2f %d\n", n, c / t, s * 60 / span, h }'
}

results="$X11_WORK/results"
: >"$results"
states="nothing-due time-of-day snoozed"
for round in $(seq "$rounds"); do
    for state in $states; do
        set_up "$state"
        measure "$state" "$build/kestrin-reminder" | tee -a "$results"
    done
    measure floor "$build/bench/reminder_floor" | tee -a "$results"
done

awk '
    function median(v, n,   i, j, t) {
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { n[$1]++; cpu[$1, n[$1]] = $2; wake[$1, n[$1]] = $3; hwm[$1, n[$1]] = $4 }
    END {
        for (p in n) {
            split("", c); split("", w); split("", h)
            for (i = 1; i <= n[p]; ++i) { c[i] = cpu[p, i]; w[i] = wake[p, i]; h[i] = hwm[p, i] }
            mc[p] = median(c, n[p]); mw[p] = median(w, n[p]); mh[p] = median(h, n[p])
            printf "%-9s CPU %.3f s over the span, %.2f wake-ups a minute, peak memory %d KiB (medians of %d)\n",
                   p, mc[p], mw[p], mh[p], n[p]
        }
        for (p in n) {
            if (p == "floor")
                continue
            ratio = mh[p] / mh["floor"]
            own = mw[p] - mw["floor"]
            printf "%-11s peak memory %.2f x the floor (goal <= 1.3: %s); wake-ups of its own %.2f a minute (goal 0, within 0.5: %s)\n",
                   p, ratio, ratio <= 1.3 ? "met" : "MISSED", own, own <= 0.5 ? "met" : "MISSED"
        }
    }' "$results"
