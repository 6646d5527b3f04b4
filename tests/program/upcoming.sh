#!/usr/bin/env bash
# The real program's --upcoming as a login script meets it: no display, a data
# file in the home folder with events placed around the real today. It prints
# one tab-separated line per event coming up, soonest first, and status 0 (also
# for a file read in part, which it says on standard error);
# it never creates or changes a file, also when there is no data folder;
# a data file it cannot read and a bad DAYS are errors on standard error.
#
#   upcoming.sh EXECUTABLE
set -euo pipefail
editor=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run NAME HOME ARGS...: runs the editor with that HOME, no display and no Qt
# platform chosen; sets status, out and err.
run() {
    local name=$1 home=$2; shift 2
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u XDG_DATA_HOME \
        -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 HOME="$home" \
        "$editor" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    out=$(cat "$work/$name.out")
    err=$(cat "$work/$name.err")
}

# Everything below a folder with its bytes, to see that a run changed nothing.
snapshot() { (cd "$1" && find . -print0 | sort -z | xargs -0 -I{} sh -c 'printf "%s " "{}"; [ -f "{}" ] && md5sum < "{}" || echo') ; }

home="$work/home"
data="$home/Documents/Ardwell/Kestrin"
mkdir -p "$data"

# The data file: events a number of days from today, the years back chosen
# as multiples of four so that a 29 February stays a day of its year.
# Prints the lines --upcoming 30 should print and writes the file with the
# days of warning given.
write_events() {
    python3 - "$data/KESTRIN32.DAT" "$1" <<'EOF'
import datetime, struct, sys
path, warn = sys.argv[1], int(sys.argv[2])
today = datetime.date.today()
epoch = datetime.date(1899, 12, 30)
events = []   # (name, date, days until, age)
for name, ahead, years in [("Bob & Co", 14, 32), ("Anna", 0, 40), ("Carl", 15, 8),
                           ("Zoë Østergård", 3, 20), ("Dora", -1, 4)]:
    day = today + datetime.timedelta(days=ahead)
    events.append((name, day.replace(year=day.year - years), ahead, years))
future = today + datetime.timedelta(days=10)
events.append(("Still to come", future, 10, 0))
with open(path, "wb") as f:
    for i, (name, date, _, _) in enumerate(events):
        raw = name.encode("cp1252")
        record = bytes([len(raw)]) + raw.ljust(20, b"\0") + bytes(3)
        record += struct.pack("<d", float((date - epoch).days)) + bytes(4)
        record += struct.pack("<i", warn if i == 0 else 0)
        assert len(record) == 40
        f.write(record)
for name, date, ahead, years in sorted(events, key=lambda e: e[2]):
    if 0 <= ahead <= 30:
        print(f"{ahead}\t{date.isoformat()}\t{years}\t{name}")
EOF
}

today=$(date +%F)
expected=$(write_events 3)
before=$(snapshot "$home")

run warn-days "$home" --upcoming
[ "$status" = 0 ] || fail "--upcoming: status $status, error: $err"
[ -z "$err" ] || fail "--upcoming wrote to standard error: $err"
want=$(awk -F'\t' '$1 <= 3' <<<"$expected")
[ "$out" = "$want" ] || fail "--upcoming with 3 days of warning printed
$out
instead of
$want"

run thirty "$home" --upcoming 30
[ "$status" = 0 ] || fail "--upcoming 30: status $status, error: $err"
[ "$out" = "$expected" ] || fail "--upcoming 30 printed
$out
instead of
$expected"
[ "$(wc -l <<<"$out")" = 5 ] || fail "--upcoming 30: not the five events within 30 days: $out"

run fourteen "$home" --upcoming 14
want=$(awk -F'\t' '$1 <= 14' <<<"$expected")
[ "$status" = 0 ] && [ "$out" = "$want" ] || fail "--upcoming 14 (the day itself included): '$out', status $status"

# The days of warning stored below 1 mean 14.
write_events 0 >/dev/null
before=$(snapshot "$home")
run default-warn-days "$home" --upcoming
[ "$status" = 0 ] && [ "$out" = "$want" ] || fail "--upcoming with 0 days stored: '$out', status $status, $err"
[ "$(snapshot "$home")" = "$before" ] || fail "--upcoming changed the home folder"

# A data file read only in part is listed as far as it was read, and that is
# said on standard error, as the window says it: a damaged end (a short final
# piece), and more events than the 501 the program keeps.
data_file="$data/KESTRIN32.DAT"
printf 'damaged' >>"$data_file"
run damaged-end "$home" --upcoming
[ "$status" = 0 ] && [ "$out" = "$want" ] || fail "--upcoming with a damaged end: '$out', status $status, $err"
grep -q "^kestrin-editor: the data file .*KESTRIN32.DAT ends in a damaged piece of 7 bytes, which is no event; the events before it are listed.$" <<<"$err" \
    || fail "--upcoming with a damaged end did not say so: $err"
write_events 0 >/dev/null
python3 - "$data_file" <<'EOF2'
import datetime, struct, sys
later = (datetime.date.today() + datetime.timedelta(days=200) - datetime.date(1899, 12, 30)).days
record = bytes([5]) + b"Later".ljust(20, b"\0") + bytes(3) + struct.pack("<d", float(later)) + bytes(8)
with open(sys.argv[1], "ab") as f:
    f.write(record * 600)
EOF2
run many "$home" --upcoming 30
[ "$status" = 0 ] && [ "$out" = "$expected" ] || fail "--upcoming on 606 events: '$out', status $status, $err"
grep -q "^kestrin-editor: the data file .*KESTRIN32.DAT holds 606 events, more than the 501 this program keeps; the first 501 are listed.$" <<<"$err" \
    || fail "--upcoming on 606 events did not say so: $err"
write_events 0 >/dev/null
before=$(snapshot "$home")

# A bad DAYS: status 2, the reason on standard error, nothing printed.
for bad in -3 36601 abc 1.5; do
    run "bad$bad" "$home" --upcoming "$bad"
    [ "$status" = 2 ] || fail "--upcoming $bad: status $status, not 2"
    [ -z "$out" ] || fail "--upcoming $bad printed: $out"
    grep -q "^Try 'kestrin-editor --help'" <<<"$err" || fail "--upcoming $bad: no clear error: $err"
done
[ "$(snapshot "$home")" = "$before" ] || fail "a bad --upcoming changed the home folder"

# No data folder, and not even a documents folder: nothing printed, nothing made.
for bare in documents-only empty; do
    fresh="$work/$bare"
    mkdir -p "$fresh"
    [ "$bare" = documents-only ] && mkdir "$fresh/Documents"
    listing=$(find "$fresh")
    run "fresh-$bare" "$fresh" --upcoming 365
    [ "$status" = 0 ] || fail "--upcoming without a data folder ($bare): status $status, $err"
    [ -z "$out" ] && [ -z "$err" ] || fail "--upcoming without a data folder ($bare): '$out' '$err'"
    [ "$(find "$fresh")" = "$listing" ] || fail "--upcoming created: $(find "$fresh")"
done

# A data file that cannot be read: a FIFO is not waited on, a folder is no file.
for kind in fifo folder; do
    odd="$work/$kind"
    mkdir -p "$odd/Documents/Ardwell/Kestrin"
    if [ "$kind" = fifo ]; then mkfifo "$odd/Documents/Ardwell/Kestrin/KESTRIN32.DAT"
    else mkdir "$odd/Documents/Ardwell/Kestrin/KESTRIN32.DAT"; fi
    run "unreadable-$kind" "$odd" --upcoming
    [ "$status" = 1 ] || fail "--upcoming with a $kind for the data file: status $status"
    [ -z "$out" ] || fail "--upcoming with a $kind for the data file printed: $out"
    grep -q "^kestrin-editor: the data file .*KESTRIN32.DAT could not be read: " <<<"$err" \
        || fail "--upcoming with a $kind for the data file: no clear error: $err"
done

# The system's reason reads in the language of the sentence around it: in
# German where the machine has the German locale (in English where it lacks
# it), in English for a user who puts English before German, whatever locale.
is_a_folder="Is a directory"
if locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' && [ -e /usr/share/locale/de/LC_MESSAGES/libc.mo ]; then
    is_a_folder="Ist ein Verzeichnis"
fi
for row in "de_DE.UTF-8||die Datendatei .*KESTRIN32.DAT konnte nicht gelesen werden: $is_a_folder\.$" \
           "en_US.UTF-8|de|die Datendatei .*KESTRIN32.DAT konnte nicht gelesen werden: $is_a_folder\.$" \
           "de_DE.UTF-8|en:de|the data file .*KESTRIN32.DAT could not be read: Is a directory\.$"; do
    IFS='|' read -r lang language wanted <<<"$row"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u XDG_DATA_HOME -u QT_QPA_PLATFORM \
        -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" ${language:+LANGUAGE=$language} HOME="$work/folder" \
        "$editor" --upcoming >"$work/reason.out" 2>"$work/reason.err" || status=$?
    err=$(cat "$work/reason.err")
    [ "$status" = 1 ] && grep -q "^kestrin-editor: $wanted" <<<"$err" \
        || fail "a folder for the data file under LANG=$lang LANGUAGE=$language: status $status, $err"
done

# The lines were made for the day the program ran on.
[ "$(date +%F)" = "$today" ] || { echo "the day changed during the test; run it again"; exit 1; }
[ "$failed" = 0 ] && echo "--upcoming as expected"
exit "$failed"
