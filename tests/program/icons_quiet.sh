#!/usr/bin/env bash
# The icon tool, as a build outside any desktop session runs it (a package
# build): without XDG_RUNTIME_DIR it draws every icon and prints nothing, and
# the runtime folder it made for itself is gone afterwards.
#
#   icons_quiet.sh KESTRIN_ICONS
set -euo pipefail
icons=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"

status=0
env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
    "$icons" "$work/icons" org.example.Test 2>"$work/err" || status=$?
failed=0
[ "$status" = 0 ] || { echo "FAIL: status $status"; failed=1; }
[ ! -s "$work/err" ] || { echo "FAIL: it printed: $(cat "$work/err")"; failed=1; }
[ -s "$work/icons/48x48/apps/org.example.Test.png" ] && [ -s "$work/icons/scalable/apps/org.example.Test.svg" ] \
    || { echo "FAIL: the icons were not drawn"; failed=1; }
left=$(ls -A "$work/tmp")
[ -z "$left" ] || { echo "FAIL: left in the temporary folder: $left"; failed=1; }
exit "$failed"
