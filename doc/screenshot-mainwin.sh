#!/usr/bin/env bash
# Takes doc/mainwin.png: the real editor on a private X server, with a few
# events added through the new event dialog as a user adds them.
#   doc/screenshot-mainwin.sh build/kestrin-editor
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail
editor=$(realpath "$1")
out="$(cd "$(dirname "$0")" && pwd)/mainwin.png"
work=$(mktemp -d)
trap 'kill $editor_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
editor_pid= xvfb_pid=

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" HOME="$work/home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
mkdir -p "$HOME/Documents"
"$editor" 2>/dev/null &
editor_pid=$!

main() { xdotool search --sync --onlyvisible --name '^Edit Kestrin Data$' | head -1; }
xdotool search --sync --onlyvisible --name '^Kestrin Editor$' >/dev/null
sleep 0.4; xdotool key Return   # the empty-list message
while read -r name date; do
    xdotool windowfocus --sync "$(main)"; sleep 0.3
    xdotool key Insert
    xdotool search --sync --onlyvisible --name '^Enter a new record$' >/dev/null; sleep 0.3
    xdotool type --delay 20 "${name//_/ }"; xdotool key Return
    xdotool type --delay 20 "$date"; xdotool key alt+a; sleep 0.5
done <<'LIST'
Grandma_Rose 4/2/1931
Tom's_birthday 7/19/2012
Wedding_anniversary 6/14/1997
Alice_Kowalski 11/3/1985
Dad 1/28/1958
Office_party 12/18/2026
LIST
xdotool windowfocus --sync "$(main)"; sleep 0.3
xdotool key Tab Tab Tab Tab Down Down; sleep 0.5   # to the name list, third event
import -window "$(main)" "$out"
echo "wrote $out"
