# Shared start-up for tests of the reminder in a desktop session of its own:
# a private session bus, a real notification server (dunst) on a private X
# server, the reminder started and ended by the test. Source it after
# x11-session.sh, from a bash script that runs with `set -euo pipefail`:
#
#   . "$(dirname "$0")/../support/x11-session.sh"
#   . "$(dirname "$0")/../support/reminder-session.sh"
#   reminder_in_bus "$@"        # runs the script again inside dbus-run-session
#   x11_start; x11_fresh_home
#   dunst_start
#   reminder_start "$reminder"  # sets REMINDER_PID
#   dunst_wait_displayed 1

REMINDER_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REMINDER_PID=
# The session's private runtime folder: the locks and sockets of the
# programs under test stay in the test's own folder.
mkdir -m 700 "$X11_WORK/runtime"
export XDG_RUNTIME_DIR="$X11_WORK/runtime"

# The start every reminder test shares, after reminder_in_bus: fail() to
# note a failure in $failed, a private X server (with openbox when asked),
# a fresh home and the session's language.
#   reminder_test_start LANG [openbox]
reminder_test_start() {
    failed=0
    fail() { echo "FAIL: $*"; failed=1; }
    x11_start "${2:-}"
    x11_fresh_home
    export LANG=$1 LC_ALL=
}

# reminder_in_bus "$@": runs the calling script again inside a private
# session bus that starts nothing on demand: the test decides whether a
# notification server is on it. The bus ends with the script.
reminder_in_bus() {
    if [ -z "${KESTRIN_TEST_BUS:-}" ]; then
        rm -rf "$X11_WORK"   # the run inside the bus makes its own
        KESTRIN_TEST_BUS=1 exec dbus-run-session --config-file="$REMINDER_SUPPORT/session-bus.conf" -- "$0" "$@" \
            2> >(grep -v 'Failed to set fd limit' >&2)
    fi
}

# write_data WARN_DAYS [NAME=DATE[=off]]...: the data file, replaced as the editor replaces it.
write_data() {
    mkdir -p "$X11_DATA"
    python3 "$REMINDER_SUPPORT/write-data-file.py" "$X11_DATA/KESTRIN32.DAT" "$@"
}

# write_settings SHOW_ON_STARTUP SHOW_WHEN_IDLE: kestrin.ini as the configure dialog writes it.
write_settings() {
    mkdir -p "$X11_DATA"
    printf '[OPTIONS]\r\nShow On Startup=%s\r\nShow When Idle=%s\r\n' "$1" "$2" >"$X11_DATA/kestrin.ini.new"
    mv "$X11_DATA/kestrin.ini.new" "$X11_DATA/kestrin.ini"
}

# dunst_start: the notification server, with notifications that stay until
# closed; its context menu picks the line that holds the text in $X11_WORK/pick.
dunst_start() {
    printf '#!/bin/sh\ngrep -m1 -F "$(cat "%s/pick")"\n' "$X11_WORK" >"$X11_WORK/pick.sh"
    chmod +x "$X11_WORK/pick.sh"
    : >"$X11_WORK/pick"
    cat >"$X11_WORK/dunstrc" <<DUNSTRC
[global]
    dmenu = $X11_WORK/pick.sh
    markup = full
    format = "%s|?|%I|-\n%b"
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
# What the test reads of a notification: its summary, urgency, icon and
# desktop entry, on the first line of the text dunst keeps.
[kestrin_normal]
    desktop_entry = org.ardwell.KestrinEditor
    msg_urgency = normal
    format = "%s|normal|%I|org.ardwell.KestrinEditor\n%b"
[kestrin_critical]
    desktop_entry = org.ardwell.KestrinEditor
    msg_urgency = critical
    format = "%s|critical|%I|org.ardwell.KestrinEditor\n%b"
DUNSTRC
    LC_ALL=C.UTF-8 dunst -config "$X11_WORK/dunstrc" >"$X11_WORK/dunst.log" 2>&1 &
    X11_PIDS+=($!)
    local _
    for _ in $(seq 100); do
        dunstctl count displayed >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "dunst did not start"; cat "$X11_WORK/dunst.log"; exit 1
}

# dunst_displayed: how many notifications are up.
dunst_displayed() { dunstctl count displayed 2>/dev/null || echo 0; }

# dunst_wait_displayed N [SECONDS]: waits until N notifications are up.
dunst_wait_displayed() {
    local _ limit=$(( ${2:-20} * 10 ))
    for _ in $(seq "$limit"); do
        [ "$(dunst_displayed)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "$(dunst_displayed) notifications up, not $1"; reminder_log; exit 1
}

# dunst_shown: closes every notification and sets SHOWN to what each one
# shown since the last call said, oldest first: a line "[summary|urgency|
# icon|desktop entry]", then its text as dunst shows it.
DUNST_SEEN=0
SHOWN=
dunst_shown() {
    dunstctl close-all
    sleep 0.3
    SHOWN=$(dunstctl history | python3 -c '
import json, sys, html, re
seen = int(sys.argv[1])
items = [n for n in json.load(sys.stdin)["data"][0] if n["id"]["data"] > seen]
for n in sorted(items, key=lambda n: n["id"]["data"]):
    message = html.unescape(re.sub(r"<[^>]+>", "", n["message"]["data"]))
    head, _, body = message.partition("\n")
    print("[" + head + "]")
    if body:
        print(body)
' "$DUNST_SEEN")
    DUNST_SEEN=$(dunstctl history | python3 -c '
import json, sys
print(max([n["id"]["data"] for n in json.load(sys.stdin)["data"][0]] + [0]))')
}

# dunst_pick TEXT: chooses the action whose line holds TEXT from the context
# menu of the notifications up, as a user does.
dunst_pick() {
    printf '%s' "$1" >"$X11_WORK/pick"
    dunstctl context
}

# reminder_start EXECUTABLE [ARGS...]: starts the reminder in the background.
reminder_start() {
    "$@" >"$X11_WORK/reminder.out" 2>"$X11_WORK/reminder.log" &
    REMINDER_PID=$!
    X11_PIDS+=("$REMINDER_PID")
}

# FAKETIME=... reminder_start_faked EXECUTABLE [ARGS...]: the same under
# libfaketime's clock (FAKETIME, or FAKETIME_TIMESTAMP_FILE), its monotonic
# clock left real; preloaded here rather than through faketime, which would
# run the reminder as a child that reminder_stop does not reach.
reminder_start_faked() {
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        LD_PRELOAD=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -n 1) reminder_start "$@"
}

# reminder_stop: ends the reminder started last and waits for it.
reminder_stop() {
    kill "$REMINDER_PID" 2>/dev/null || true
    wait "$REMINDER_PID" 2>/dev/null || true
    REMINDER_PID=
}

reminder_log() { echo "--- reminder output:"; cat "$X11_WORK/reminder.out" "$X11_WORK/reminder.log" 2>/dev/null || true; }

# notes_start [CAPABILITIES] [--logind]: the tests' own notification server
# (notification-server.py) instead of dunst, with the capabilities given
# (default "actions,body"); it logs every call in $NOTES_LOG as JSON lines.
NOTES_LOG=
notes_start() {
    NOTES_LOG="$X11_WORK/notifications.jsonl"
    : >"$NOTES_LOG"
    # The system's Python, which has python3-dbus and GLib.
    /usr/bin/python3 "$REMINDER_SUPPORT/notification-server.py" "$NOTES_LOG" --caps "${1-actions,body}" "${@:2}" \
        >"$X11_WORK/notes.out" 2>&1 &
    NOTES_PID=$!
    X11_PIDS+=("$NOTES_PID")
    local _
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true' && return 0
        sleep 0.1
    done
    echo "the notification server did not start"; cat "$X11_WORK/notes.out"; exit 1
}

# notes_stop: ends the server, and waits until its name has left the bus.
notes_stop() {
    kill "$NOTES_PID" 2>/dev/null || true
    wait "$NOTES_PID" 2>/dev/null || true
    local _
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean false' && return 0
        sleep 0.1
    done
}

# notes_query PYTHON-EXPRESSION: evaluates the expression over `calls` (every
# call logged, oldest first) and `notifies` (the Notify calls alone).
notes_query() {
    python3 -c '
import json, sys
calls = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8") if line.strip()]
notifies = [c for c in calls if c["call"] == "Notify"]
print(eval(sys.argv[2]))' "$NOTES_LOG" "$1"
}

# notes_count: how many Notify calls the server had.
notes_count() { notes_query 'len(notifies)'; }

# notes_wait N [SECONDS]: waits until the server had N Notify calls.
notes_wait() {
    local _ limit=$(( ${2:-20} * 10 ))
    for _ in $(seq "$limit"); do
        [ "$(notes_count)" -ge "$1" ] && return 0
        sleep 0.1
    done
    echo "$(notes_count) notifications, not $1"; reminder_log; cat "$NOTES_LOG"; exit 1
}

# notes_wait_body TEXT [SECONDS]: waits until the last notification's text holds TEXT.
notes_wait_body() {
    local _ limit=$(( ${2:-20} * 10 ))
    for _ in $(seq "$limit"); do
        [ "$(notes_count)" -gt 0 ] && grep -qF -- "$1" <<<"$(notes_last body)" && return 0
        sleep 0.1
    done
    echo "no notification says $1"; reminder_log; cat "$NOTES_LOG"; exit 1
}

# notes_last FIELD: a field of the last Notify call ("body", "replaces_id", ...).
notes_last() { notes_query "notifies[-1]['$1']"; }

# notes_invoke ID ACTION, notes_close ID [REASON]: the user chose an action,
# or closed the notification (reason 2).
notes_control() {
    dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
        "org.ardwell.TestNotifications.$1" "${@:2}" >/dev/null
}
notes_invoke() { notes_control Invoke "uint32:$1" "string:$2"; }
notes_close() { notes_control Close "uint32:$1" "uint32:${2:-2}"; }
# notes_resume: logind says the computer woke from a suspend (with --logind).
notes_resume() { notes_control Resume; }

# write_reminder_ini LINES...: the reminder's own settings, kestrin-reminder.ini.
write_reminder_ini() {
    mkdir -p "$X11_DATA"
    printf '%s\n' "[Reminder]" "$@" >"$X11_DATA/kestrin-reminder.ini.new"
    mv "$X11_DATA/kestrin-reminder.ini.new" "$X11_DATA/kestrin-reminder.ini"
}
