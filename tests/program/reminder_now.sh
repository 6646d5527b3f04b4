#!/usr/bin/env bash
# The reminder's command line where there is neither a display nor a session
# bus, as from a terminal on a server: --now prints the start-up reminder on
# standard output. The calendar comes from faketime: 28 February and 1 March
# in common and leap years, the year's end; the days of warning 1 and 365,
# ToggleOff events, an empty or missing data file, a damaged kestrin.ini, a
# data file replaced while it is read, several locales; bad arguments. In
# German under a German locale or LANGUAGE=de, in English, byte for byte,
# under English locales and C.
#
#   reminder_now.sh REMINDER
set -euo pipefail
reminder=$1
support="$(cd "$(dirname "$0")/../support" && pwd)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runtime="$work/runtime"
mkdir -m 700 "$runtime"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

home="$work/home"
data="$home/Documents/Ardwell/Kestrin"
mkdir -p "$data"

# run NAME [faketime DATE] ARGS...: the reminder with no display and no bus; sets status, out, err.
run() {
    local name=$1; shift
    local fake=()
    if [ "${1:-}" = faketime ]; then fake=(faketime "$2"); shift 2; fi
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR \
        -u QT_QPA_PLATFORM -u LC_ALL -u LC_TIME -u LC_MESSAGES -u LANGUAGE LANG="${RUN_LANG:-en_GB.UTF-8}" \
        ${RUN_LC_TIME:+LC_TIME=$RUN_LC_TIME} ${RUN_LANGUAGE:+LANGUAGE=$RUN_LANGUAGE} HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
        "${fake[@]}" timeout 20 "$reminder" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    out=$(cat "$work/$name.out")
    err=$(cat "$work/$name.err")
}

data_file() { python3 "$support/write-data-file.py" "$data/KESTRIN32.DAT" "$@"; }
settings() { printf '[OPTIONS]\r\nShow On Startup=%s\r\nShow When Idle=0\r\n' "$1" >"$data/kestrin.ini"; }

# --help, --version and bad arguments need nothing. In English, whatever
# English locale or none, they are what they always were.
english_help="Usage: $reminder [options]
Reminds of the events of Kestrin Editor's list that come up within the days of
warning: at login, by the setting \"Show On Startup\", and while the user is idle,
by \"Show When Idle\" (both in the editor's configure dialog). Runs once per session,
started by the desktop's autostart entry; it only reads the editor's files.

Options:
  -h, --help, -?        Shows this help and ends.
  -v, --version         Shows the version and ends.
  --now                 Shows the start-up reminder once, by \"Show On Startup\"
                        but never passing it over for \"Never\", and ends. With
                        neither a display nor a session bus, prints its lines.
  --idle-minutes <N>    How long the user gives no input before a reminder
                        while idle: N minutes, a fraction allowed (default 5).
  --settings            Opens the reminder's settings: a time of day, the
                        snooze, the sound and the start at login.
  --autostart <on|off>  Starts the reminder at login (on) or not (off), for
                        this user, and ends."
for lang in en_GB.UTF-8 en_US.UTF-8 C.UTF-8 C; do
    RUN_LANG=$lang run help --help
    [ "$status" = 0 ] && [ "$out" = "$english_help" ] || fail "--help in $lang: $status
$(diff <(echo "$english_help") <(echo "$out"))"
    for row in "--idle-minutes 0|--idle-minutes takes a number of minutes above 0 and at most 1440, not '0'." \
               "--bogus|Unknown option '--bogus'." "-bogus|Unknown option '-bogus'." "extra|unexpected argument 'extra'."; do
        # shellcheck disable=SC2086
        RUN_LANG=$lang run bad --now ${row%%|*}
        [ "$status" = 2 ] && [ "$err" = "kestrin-reminder: ${row#*|}
Try 'kestrin-reminder --help' for more information." ] || fail "'${row%%|*}' in $lang: $status $err"
    done
done
# In German: the reminder's own texts and Qt's, by the locale or by LANGUAGE
# over an English locale.
for german in "de_DE.UTF-8|" "en_US.UTF-8|de"; do
    RUN_LANG=${german%%|*} RUN_LANGUAGE=${german#*|} run help --help
    [ "$status" = 0 ] && grep -q "^Erinnert an die Ereignisse der Liste von Kestrin Editor" <<<"$out" \
        && grep -q -- '-h, --help, -? *Zeigt diese Hilfe und endet\.$' <<<"$out" && ! grep -q "Usage:" <<<"$out" \
        || fail "--help in German ($german): $status $out"
    RUN_LANG=${german%%|*} RUN_LANGUAGE=${german#*|} run bad --now extra
    [ "$status" = 2 ] && [ "$err" = "kestrin-reminder: unerwartetes Argument „extra“.
„kestrin-reminder --help“ gibt weitere Informationen." ] || fail "an error in German ($german): $status $err"
done
# Fractions of a minute with the dot, or with the locale's own decimal separator.
for row in "de_DE.UTF-8|0,5|0" "de_DE.UTF-8|0.5|0" "en_GB.UTF-8|0.5|0" "en_GB.UTF-8|0,5|2" "de_DE.UTF-8|1.000,5|2"; do
    IFS='|' read -r lang minutes want <<<"$row"
    RUN_LANG=$lang run fraction --now --idle-minutes "$minutes"
    [ "$status" = "$want" ] || fail "--idle-minutes $minutes in $lang: status $status, not $want: $err"
done
run version --version
[ "$status" = 0 ] && grep -qx 'Kestrin Reminder [0-9.]*' <<<"$out" || fail "--version: $status $out"
for bad in "--idle-minutes 0" "--idle-minutes -1" "--idle-minutes abc" "--idle-minutes 1441" "--idle-minutes nan" \
           "--bogus" "extra" "--now --platform offscreen"; do
    # shellcheck disable=SC2086
    run bad --now $bad
    [ "$status" = 2 ] || fail "'$bad': status $status, not 2"
    [ -z "$out" ] || fail "'$bad' printed: $out"
    grep -q "^Try 'kestrin-reminder --help'" <<<"$err" || fail "'$bad': no clear error: $err"
done

# --autostart: the user's own entry, started at login or turned off over
# the system-wide one; anything but on or off is refused.
entry="$home/.config/autostart/org.ardwell.KestrinReminder.desktop"
run autostart --autostart on
[ "$status" = 0 ] && grep -qx "Exec=\"$(readlink -f "$reminder")\"" "$entry" && ! grep -q '^Hidden=true' "$entry" \
    || fail "--autostart on: $status $err $(cat "$entry" 2>/dev/null)"
run autostart --autostart off
[ "$status" = 0 ] && grep -qx 'Hidden=true' "$entry" || fail "--autostart off: $status $err $(cat "$entry" 2>/dev/null)"
command -v desktop-file-validate >/dev/null && { desktop-file-validate "$entry" || fail "the entry does not validate"; }
run autostart --autostart maybe
[ "$status" = 2 ] && grep -q "^kestrin-reminder: --autostart takes on or off, not 'maybe'." <<<"$err" \
    || fail "--autostart maybe: $status $err"
rm -rf "$home/.config"

# The calendar: each row is a day, the days of warning, "Show On Startup",
# the events and what --now prints.
check() {
    local what=$1 day=$2 warn=$3 show=$4; shift 4
    local want=${!#}
    data_file "$warn" "${@:1:$#-1}"
    settings "$show"
    run calendar faketime "$day 12:00:00" --now
    [ "$status" = 0 ] || fail "$what: status $status, $err"
    [ "$out" = "$want" ] || fail "$what: printed
$out
instead of
$want"
}
leap="Leap=2000-02-29"
march="March=1990-03-01"
check "28 February of a common year" 2027-02-28 1 0 "$leap" "$march" "Coming up
Leap: 27 today
March turns 37 tomorrow (Mon, 1 Mar)"
check "28 February of a leap year" 2028-02-28 1 0 "$leap" "$march" "Coming up
Leap turns 28 tomorrow (Tue, 29 Feb)"
check "29 February of a leap year" 2028-02-29 1 0 "$leap" "$march" "Coming up
Leap: 28 today
March turns 38 tomorrow (Wed, 1 Mar)"
check "1 March of a common year" 2027-03-01 1 0 "$leap" "$march" "Coming up
March: 37 today"
check "the year's end" 2026-12-31 1 0 "New Year=1970-01-01" "Eve=1970-12-31" "Coming up
Eve: 56 today
New Year turns 57 tomorrow (Fri, 1 Jan)"
check "a name outside Windows-1252, stored as the editor stores it" 2026-12-12 14 0 "Łukasz=1990-12-12" "Coming up
?ukasz: 36 today"
check "ToggleOff events are never shown" 2026-12-12 14 0 "Anna=1980-12-17=off" "Bob=1984-12-12" "Carl=1990-12-20=off" \
    "Coming up
Bob: 42 today"
check "only ToggleOff events: nothing comes up" 2026-12-12 14 1 "Anna=1980-12-17=off" \
    "Coming up
Nothing comes up in the next 14 days."
check "\"Never\" is passed over by --now" 2026-12-12 14 2 "Bob=1984-12-13" "Coming up
Bob turns 42 tomorrow (Sun, 13 Dec)"
check "\"Show when Date is Impending\", nothing due: nothing" 2026-12-12 14 0 "Bob=1984-12-27" ""
check "\"Always Show on Startup\", one day of warning" 2026-12-12 1 1 "Bob=1984-12-14" "Coming up
Nothing comes up today or tomorrow."
check "an index beyond the last item is \"Never\"" 2026-12-12 14 7 "Bob=1984-12-12" "Coming up
Bob: 42 today"
events=()
for i in $(seq 12); do events+=("E$i=2000-01-$(printf %02d "$i")"); done
check "a year of warning: ten lines and how many more" 2027-01-02 365 0 "${events[@]}" "Coming up
E2: 27 today
E3 turns 27 tomorrow (Sun, 3 Jan)
E4 turns 27 in 2 days (Mon, 4 Jan)
E5 turns 27 in 3 days (Tue, 5 Jan)
E6 turns 27 in 4 days (Wed, 6 Jan)
E7 turns 27 in 5 days (Thu, 7 Jan)
E8 turns 27 in 6 days (Fri, 8 Jan)
E9 turns 27 in 7 days (Sat, 9 Jan)
E10 turns 27 in 8 days (Sun, 10 Jan)
E11 turns 27 in 9 days (Mon, 11 Jan)
and 2 more"

# The date in the user's locale, Qt reading the locale variables itself
# (LANG, and LC_TIME over it).
data_file 14 "Zoë=1980-12-17"
settings 0
for row in "en_US.UTF-8|Zoë turns 46 in 5 days (Thu, Dec 17)" \
           "nl_NL.UTF-8|Zoë turns 46 in 5 days (do 17 dec.)" "ja_JP.UTF-8|Zoë turns 46 in 5 days (12月17日木)" \
           "hu_HU.UTF-8|Zoë turns 46 in 5 days (dec. 17., Cs)" "bg_BG.UTF-8|Zoë turns 46 in 5 days (чт, 17 дек)" \
           "ar_EG.UTF-8|Zoë turns 46 in 5 days (الخميس، ١٧ ديسمبر)" "C.UTF-8|Zoë turns 46 in 5 days (Thu, 17 Dec)" \
           "en_US.UTF-8+de_DE.UTF-8|Zoë turns 46 in 5 days (Do., 17. Dez.)" "C|Zoë turns 46 in 5 days (Thu, 17 Dec)"; do
    lang=${row%%|*}
    RUN_LANG=${lang%%+*} RUN_LC_TIME=$([ "${lang#*+}" != "$lang" ] && echo "${lang#*+}" || true) \
        run "locale" faketime "2026-12-12 12:00:00" --now
    [ "$status" = 0 ] && [ "$out" = "Coming up
${row#*|}" ] || fail "in ${row%%|*}: $status '$out' $err"
done
# In German, by the locale or by LANGUAGE: the language from LANGUAGE, the
# date from the locale.
for row in "de_DE.UTF-8||Do., 17. Dez." "en_US.UTF-8|de|Thu, Dec 17" "de_DE.UTF-8|de:en|Do., 17. Dez."; do
    IFS='|' read -r lang language date <<<"$row"
    RUN_LANG=$lang RUN_LANGUAGE=$language run "locale" faketime "2026-12-12 12:00:00" --now
    [ "$status" = 0 ] && [ "$out" = "Demnächst
Zoë wird in 5 Tagen 46 ($date)" ] || fail "in German ($row): $status '$out' $err"
done
data_file 14 "Bob=1984-12-12" "Dora=2026-12-13" "Carl=2025-12-13"
RUN_LANG=de_DE.UTF-8 run "locale" faketime "2026-12-12 12:00:00" --now
[ "$status" = 0 ] && [ "$out" = "Demnächst
Bob: heute 42
Dora ist morgen fällig (So., 13. Dez.)
Carl wird morgen 1 (So., 13. Dez.)" ] || fail "in German, today and tomorrow: $status '$out' $err"
# An English locale after LANGUAGE's German reads English.
RUN_LANG=en_GB.UTF-8 RUN_LANGUAGE=en_GB:de run "locale" faketime "2026-12-12 12:00:00" --now
[ "$status" = 0 ] && [ "$out" = "Coming up
Bob: 42 today
Dora due tomorrow (Sun, 13 Dec)
Carl turns 1 tomorrow (Sun, 13 Dec)" ] || fail "English before German in LANGUAGE: $status '$out' $err"

# A damaged kestrin.ini reads as the defaults.
data_file 14 "Bob=1984-12-12"
head -c 300 /dev/urandom >"$data/kestrin.ini"
run damaged-ini faketime "2026-12-12 12:00:00" --now
[ "$status" = 0 ] && [ "$out" = "Coming up
Bob: 42 today" ] || fail "with a damaged kestrin.ini: $status '$out' $err"

# An empty data file has no events; a missing one, in a missing folder, is
# not created, nor is anything else.
: >"$data/KESTRIN32.DAT"
settings 1
run empty faketime "2026-12-12 12:00:00" --now
[ "$status" = 0 ] && [ "$out" = "Coming up
Nothing comes up in the next 14 days." ] || fail "an empty data file: $status '$out' $err"
rm -rf "$home/Documents"
mkdir "$home/Documents"
run missing --now
[ "$status" = 0 ] && [ -z "$out" ] || fail "no data folder: $status '$out' $err"
[ -z "$(ls -A "$home/Documents")" ] || fail "created: $(find "$home/Documents")"
mkdir -p "$data"

# A data file that cannot be read is said, and is not "nothing comes up".
mkfifo "$data/KESTRIN32.DAT"
settings 1
run fifo --now
[ "$status" = 1 ] && [ -z "$out" ] && grep -q "KESTRIN32.DAT could not be read" <<<"$err" \
    || fail "a FIFO for the data file: $status '$out' $err"
rm "$data/KESTRIN32.DAT"

# The data file replaced by the editor while the reminder reads it: every
# run sees the one file or the other, whole.
settings 0
data_file 14 "Bob=+0@40"
run small --now
small=$out
many=()
for i in $(seq 400); do many+=("Event $i=+1@$((i % 90 + 1))"); done
data_file 14 "Bob=+0@40" "${many[@]}"
run many --now
large=$out
[ "$(wc -l <<<"$large")" = 12 ] || fail "the large file: $large"
# The writer stops at a mark, between two writes: killing it could leave a
# write of the large file running past the steps below.
stop_writer="$data/../stop-writer"
rm -f "$stop_writer"
(
    for _ in $(seq 200); do
        [ -e "$stop_writer" ] && break
        data_file 14 "Bob=+0@40"
        data_file 14 "Bob=+0@40" "${many[@]}"
    done
) &
writer=$!
for i in $(seq 15); do
    run "replaced$i" --now
    [ "$status" = 0 ] || fail "while the file was replaced: status $status, $err"
    [ "$out" = "$small" ] || [ "$out" = "$large" ] || fail "while the file was replaced, a torn read: $out"
done
touch "$stop_writer"
wait "$writer" 2>/dev/null || true
rm -f "$stop_writer"

# Without --now, and with neither a display nor a bus, the start-up reminder
# goes to standard output by its setting, and the program ends.
data_file 14 "Bob=+0@40"
settings 2
run daemon-never
[ "$status" = 0 ] && [ -z "$out" ] && grep -q "neither a display nor a session bus" <<<"$err" \
    || fail "no display, no bus, \"Never\": $status '$out' $err"
settings 0
run daemon
[ "$status" = 0 ] && [ "$out" = "Coming up
Bob: 40 today" ] || fail "no display, no bus: $status '$out' $err"

# The reminder never wrote the editor's files.
[ "$(ls "$data" | sort | tr '\n' ' ')" = "KESTRIN32.DAT kestrin.ini " ] || fail "files in the data folder: $(ls "$data")"
[ "$failed" = 0 ] && echo "--now as expected"
exit "$failed"
