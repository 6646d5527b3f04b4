#!/usr/bin/env bash
# The editor as a screen reader meets it: the real program under openbox on a
# private X server, with its own session bus and accessibility bus
# (at-spi2-core), every window read from that bus with pyatspi. Each object
# the keyboard reaches has a name and the role of a control, no name is only
# blanks or read with the blanks that pad its caption (the help window's
# menu), and the name list's row tells its date.
#   screen_reader.sh EDITOR
set -euo pipefail
editor=$1
here=$(cd "$(dirname "$0")" && pwd)
# A private session bus for the whole test: the accessibility bus is started
# from it, on demand, and ends with it. Its socket lies in a runtime folder of
# the test's own, not in the user's, where another run's bus could be met.
if [ -z "${KESTRIN_PRIVATE_BUS:-}" ]; then
    runtime=$(mktemp -d)
    status=0
    XDG_RUNTIME_DIR=$runtime KESTRIN_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi
. "$here/../support/x11-session.sh"
x11_start openbox
x11_fresh_home
unset AT_SPI_BUS_ADDRESS
# The accessibility bus up before anything asks for it: activated on demand
# it can be late on a busy machine, and a reader that finds no bus ends.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
export LANG=en_US.UTF-8 LC_ALL= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
# One event, Anna of 14 March 1980.
mkdir -p "$X11_DATA"
{   # name length and name, padding, the date 29294.0 at 24, ToggleOff and WarnDays 0
    printf '\x04Anna'; head -c 19 /dev/zero
    printf '\x00\x00\x00\x00\x80\x9b\xdc\x40'; head -c 8 /dev/zero
} >"$X11_DATA/KESTRIN32.DAT"
x11_run_editor "$editor"

fail() { echo "FAILED: $*"; x11_editor_log; exit 1; }
step() { echo "$(date +%T) $*"; }
read_window() { timeout 120 /usr/bin/python3 "$here/accessible_tree.py" "$@" || fail "what a screen reader reads of '$1'"; }


x11_wait_for "Edit Kestrin Data"
step main; read_window "Edit Kestrin Data" --row "Events by name" "Anna, 3/14/80" \
    --row "Dates" "3/14/80, Anna"
step "edit panel"; x11_focus "Edit Kestrin Data"; xdo key alt+e; sleep 1
read_window "Edit Kestrin Data"

step "new event"; x11_open_with "Enter a new record" Insert
read_window "Enter a new record"
x11_focus "Enter a new record"
xdo key alt+a                                       # &Accept with no date: a message box
x11_wait_for "Kestrin Editor"
step "message box"; read_window "Kestrin Editor"
x11_wait_gone "Kestrin Editor" Return
x11_focus "Enter a new record"
x11_wait_gone "Enter a new record" alt+c            # " &Cancel "

about="1998-2026  Ardwell Software  (907) 555-0142"
step about; x11_open_with "${about//(/\\(}" alt+h a
read_window "$about"
x11_wait_gone "${about//(/\\(}" Return

step "data location"; x11_open_with " Data Location" alt+h w
read_window "Data Location"              # the title without its padding
x11_wait_gone " Data Location" Escape

step configure; x11_open_with " Configure Kestrin" alt+f "Right Right Right" Return
read_window "Configure Kestrin"
x11_wait_gone " Configure Kestrin" Escape

step help; x11_open_with " Ardwell" F1
read_window "Ardwell"
x11_focus " Ardwell"
xdo key alt+x
x11_wait_gone " Ardwell"

step "coming up"; x11_open_with "Coming Up" alt+f u
read_window "Coming Up"
x11_wait_gone "Coming Up" Escape

printf 'name,date,display_toggle_off\nZolt\xc3\xa1n,1999-09-09,0\n' >"$X11_WORK/list.csv"
step "import preview"; x11_open_with "Import Events" alt+f i
x11_focus "Import Events"
xdo key ctrl+a; xdo type --delay 20 "$X11_WORK/list.csv"; xdo key Return
x11_wait_for "Import Preview"
read_window "Import Preview"
x11_wait_gone "Import Preview" Escape

# A folder of cards followed, its update previewed: Alt+U to the address,
# Alt+A adds it, Alt+N updates now.
mkdir -p "$X11_WORK/cards"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:c1\r\nFN:Cleo\r\nBDAY:1990-05-04\r\nEND:VCARD\r\n' >"$X11_WORK/cards/cleo.vcf"
step "address books"; x11_open_with "Address Books" alt+f a
read_window "Address Books"
x11_focus "Address Books"
xdo key alt+u; xdo type --delay 20 "$X11_WORK/cards"; xdo key alt+a
sleep 1; xdo key alt+n
step "update preview"; x11_wait_for "Address Book Update"
read_window "Address Book Update"
x11_wait_gone "Address Book Update" Escape
x11_wait_gone "Address Books" Escape

x11_focus "Edit Kestrin Data"
xdo key alt+f; sleep 0.5; xdo key e                 # &File, &Exit
x11_wait_editor_exit
echo "every window reads with names and roles"
