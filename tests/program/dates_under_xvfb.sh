#!/usr/bin/env bash
# Runs the real editor with its dates taken from the time locale alone
# (LANG=C, LC_TIME=de_DE.UTF-8): in the new event dialog the user types the
# date as the German hint shows it, presses Enter (which must not accept the
# dialog), opens the calendar with F4, moves one day on with the arrow key,
# takes it with Enter and accepts with Alt+A. The data file must hold the day
# picked, in its own century.
#   dates_under_xvfb.sh EDITOR [openbox]
set -euo pipefail
editor=$1
. "$(dirname "$0")/../support/x11-session.sh"
x11_start "${2:-}"
x11_fresh_home
unset LC_ALL
export LANG=C LC_TIME=de_DE.UTF-8
x11_run_editor "$editor"

x11_start_adding
xdo type --delay 30 "Anna"
xdo key Return                                # on to the date box
xdo type --delay 30 "14.03.85"
xdo key BackSpace BackSpace
xdo type --delay 30 "1985"
xdo key Return                                # no default button: nothing happens
sleep 1
[ -n "$(x11_shown "Enter a new record")" ] || { echo "Enter closed the new event dialog"; exit 1; }
xdo key F4                                    # the calendar, on 14 March 1985
sleep 1
xdo key Right                                 # 15 March
xdo key Return                                # taken into the date box
sleep 0.5
xdo key alt+a                                 # &Accept
x11_wait_gone "Enter a new record"
x11_exit_with_data_bytes 40
bytes=$X11_BYTES
# Name "Anna"; date 31121.0 (15 March 1985) at offset 24.
[ "${bytes:0:10}" = "04416e6e61" ] || { echo "name: expected 04416e6e61, got ${bytes:0:10}"; exit 1; }
[ "${bytes:48:16}" = "000000004064de40" ] || { echo "date: expected 15 March 1985, got ${bytes:48:16}"; exit 1; }
echo "the day picked from the keyboard was stored under ${X11_WM} with LC_TIME=de_DE: $bytes"
