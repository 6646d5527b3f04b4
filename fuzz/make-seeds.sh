#!/usr/bin/env bash
# Writes the seed inputs of the data-file and INI fuzzers:
#   fuzz/make-seeds.sh DATA_CORPUS_FOLDER INI_CORPUS_FOLDER
# The data seeds run up to and past the store's 501 records, so the fuzzer
# starts where the load's limit and the report of a longer file are.
set -euo pipefail
data=$1
ini=$2
mkdir -p "$data" "$ini"

# record NAME DAYS_HEX TOGGLE WARN_HEX: one 40-byte record (little-endian date
# as 8 hex bytes, WarnDays as 4).
record() {
    local name=$1 date=$2 toggle=$3 warn=$4
    printf "\\$(printf '%03o' ${#name})%s" "$name"
    head -c $((20 - ${#name} + 3)) /dev/zero
    printf "$(echo "$date" | sed 's/../\\x&/g')"
    printf "\\$(printf '%03o' "$toggle")"
    head -c 3 /dev/zero
    printf "$(echo "$warn" | sed 's/../\\x&/g')"
}
# events COUNT: COUNT records, the first with 21 days of warning, the rest
# copies of one event (doubled until there are enough: quick in any shell).
events() {
    local one many
    one=$(mktemp) many=$(mktemp)
    record "Event" 0000000000f8e040 1 00000000 > "$one"
    cp "$one" "$many"
    while [ "$(stat -c %s "$many")" -lt $(($1 * 40)) ]; do cat "$many" "$many" > "$one"; mv "$one" "$many"; done
    record "Anna" 00000000809bdc40 0 15000000
    head -c $(($1 * 40 - 40)) "$many"
    rm -f "$one" "$many"
}

: > "$data/empty"
events 1 > "$data/one"
events 3 > "$data/three"
{ events 2; printf 'short'; } > "$data/damaged-end"
record "Twenty characters!!!" 000000000000f87f 1 ffffffff > "$data/odd-fields"
events 501 > "$data/full-501"
events 510 > "$data/longer-510"

printf '[OPTIONS]\r\nSort by=1\r\nAscending Sort=0\r\nShow On Startup=2\r\nShow When Idle=1\r\n' > "$ini/kestrin.ini"
printf '\xef\xbb\xbf; settings\n[options]\nsort by = 0x2\n\n[OTHER]\nSort by=5\n' > "$ini/bom-lf"
printf '[THtmlPopupForm]\r\nFlags=0\r\nNormPos=10,10,400,300\r\n[OPTIONS]\r\nKeep HTML Form on Top=1' > "$ini/program"
printf 'Sort by=3\r[OPTIONS\r= 7\r[OPTIONS]\r"Sort by"=\x27x\x27\r' > "$ini/odd-lines"
