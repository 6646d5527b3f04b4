#!/usr/bin/env bash
# The real program's command line as a user meets it in a terminal: --help and
# --version print to standard output and end with status 0 before anything is
# created (no display needed); an unknown option ends with an error on
# standard error and status 2, without creating the data folder.
#
#   command_line.sh EXECUTABLE VERSION
set -euo pipefail
editor=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run NAME PLATFORM ARGS...: runs the editor with a fresh HOME, no display and
# the Qt platform plugin PLATFORM (or Qt's default when empty); sets status,
# out, err and home.
run() {
    local name=$1 platform=$2; shift 2
    home="$work/$name/home"
    mkdir -p "$home/Documents"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DOCUMENTS_DIR -u QT_QPA_PLATFORM \
        ${platform:+QT_QPA_PLATFORM=$platform} HOME="$home" \
        "$editor" "$@" >"$work/$name/out" 2>"$work/$name/err" || status=$?
    out=$(cat "$work/$name/out")
    err=$(cat "$work/$name/err")
}

# Answered before the window system is reached: no display, nothing created.
for help in --help -h; do
    run "help$help" "" "$help"
    [ "$status" = 0 ] || fail "$help: status $status, error: $err"
    # The program by its name, not by the path it was started with.
    [[ "$out" == "Usage: kestrin-editor [options] [Config]"$'\n'"       kestrin-editor --upcoming [DAYS]"$'\n'* ]] \
        || fail "$help: no usage line naming the program: $out"
    [[ "$out" == *"--configure"* ]] || fail "$help: --configure is not listed: $out"
    [[ "$out" == *"--version"* ]] || fail "$help: the options are not listed: $out"
    [[ "$out" == *"Config "*"configure dialog"* ]] || fail "$help: the Config argument is not explained: $out"
    [ -z "$err" ] || fail "$help: wrote to standard error: $err"
    [ -z "$(find "$home" -mindepth 1 -not -path "$home/Documents")" ] \
        || fail "$help created: $(find "$home" -mindepth 1)"
done

for opt in --version -v; do
    run "version$opt" "" "$opt"
    [ "$status" = 0 ] || fail "$opt: status $status, error: $err"
    [ "$out" = "Kestrin Editor $version" ] || fail "$opt: printed '$out', not 'Kestrin Editor $version'"
    [ -z "$err" ] || fail "$opt: wrote to standard error: $err"
    [ -z "$(find "$home" -mindepth 1 -not -path "$home/Documents")" ] \
        || fail "$opt created: $(find "$home" -mindepth 1)"
done

# Qt's own options before --version: still answered without a display.
run qt-option "" -platform xcb --version
[ "$status" = 0 ] && [ "$out" = "Kestrin Editor $version" ] || fail "-platform xcb --version: status $status, '$out' $err"

# An unknown option is reported, with a display or without one (then before
# the window system is reached, which would abort without it).
for bad in --bogus -Config; do
  for platform in offscreen ""; do
    run "bad$bad$platform" "$platform" "$bad" Config
    [ "$status" = 2 ] || fail "$bad: status $status, not 2"
    [ -z "$out" ] || fail "$bad: wrote to standard output: $out"
    grep -q "^kestrin-editor: Unknown option '$bad'" <<<"$err" || fail "$bad: no clear error: $err"
    grep -q "^Try 'kestrin-editor --help'" <<<"$err" || fail "$bad: does not point to --help: $err"
    [ ! -e "$home/Documents/Ardwell" ] || fail "$bad created the data folder"
  done
done

# A negative number of days is a wrong DAYS, not an option of its own.
run negative-days "" --upcoming -1
[ "$status" = 2 ] || fail "--upcoming -1: status $status, not 2"
grep -q "^kestrin-editor: DAYS of --upcoming must be a whole number from 0 to 36600, not '-1'\.$" <<<"$err" \
    || fail "--upcoming -1: no clear error: $err"
[ ! -e "$home/Documents/Ardwell" ] || fail "--upcoming -1 created the data folder"

[ "$failed" = 0 ] && echo "command line as expected"
exit "$failed"
