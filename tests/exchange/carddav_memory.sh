#!/usr/bin/env bash
# The memory an update from the command line takes for an answer far beyond
# the 64 MB a CardDAV answer may have: the answer is broken off as it
# arrives, so the program's peak stays well below what the server sends.
# Compared with the same update against a tiny book, so that what the
# program itself takes (and a sanitizer's own) is left out.
#
#   carddav_memory.sh EXECUTABLE
set -euo pipefail
editor=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A sanitizer keeps freed memory aside for a while; this measures what the
# program holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

. "$here/carddav_start_server.sh"

# peak NAME URL: adds the book in a home of its own and runs a dry update;
# sets kb (the peak resident memory) and err.
peak() {
    local name=$1 home="$work/$1"
    mkdir -p "$home/Documents"
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u QT_QPA_PLATFORM \
        LC_ALL=C.UTF-8 HOME="$home" "$editor" --address-book-add "$2" </dev/null >/dev/null 2>&1 \
        || fail "$name: the book was not added"
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u QT_QPA_PLATFORM \
        LC_ALL=C.UTF-8 HOME="$home" /usr/bin/time -f '%M' -o "$work/$name.kb" \
        "$editor" --address-book-update --dry-run </dev/null >/dev/null 2>"$work/$name.err" || true
    kb=$(tail -n1 "$work/$name.kb")
    err=$(cat "$work/$name.err")
}

start_server plain
peak tiny "http://127.0.0.1:$port/book/"
[[ "$err" == *"read 2 of 2 cards"* ]] || fail "the tiny book was not read: $err"
tiny=$kb

start_server huge 300
peak huge "http://127.0.0.1:$port/book/"
[[ "$err" == *"was too large: it is larger than 64 MB"* ]] || fail "the huge answer: $err"
grep -q "Nothing of it was changed" "$work/huge.err" || fail "the huge answer: $err"
echo "peak: tiny book $tiny kB, 300 MB answer $kb kB"
# 64 MB of answer and what reading it takes, far below 300 MB.
[ $((kb - tiny)) -lt $((100 * 1024)) ] || fail "reading a 300 MB answer took $(((kb - tiny) / 1024)) MB more than a tiny one"

exit $failed
