#!/usr/bin/env bash
# Address-book updates asked of the real program on a real X server under a
# window manager (openbox): two second starts with --address-book-update
# while the editor runs show one preview, and applying it stores each event
# of the book once.
#   updates_under_openbox.sh EDITOR
set -euo pipefail
editor=$1
. "$(dirname "$0")/../support/x11-session.sh"
x11_start openbox
x11_fresh_home
export XDG_RUNTIME_DIR="$X11_WORK/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
main="Edit Kestrin Data"
preview="Address Book Update"

# A folder of one card, followed before the editor starts.
mkdir "$HOME/Kontakte Łódź"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nUID:a\r\nFN:Zoë Ärmel\r\nBDAY:1984-02-29\r\nEND:VCARD\r\n' \
    > "$HOME/Kontakte Łódź/a.vcf"
"$editor" --address-book-add "$HOME/Kontakte Łódź" >/dev/null

x11_run_editor "$editor"
x11_wait_for "Kestrin Editor"                 # the empty-list message box
x11_wait_gone "Kestrin Editor" Return
x11_wait_for "$main"
for second in 1 2; do
    "$editor" --address-book-update 2>"$X11_WORK/second-$second.log" \
        || { echo "update $second ended with $?"; cat "$X11_WORK/second-$second.log"; exit 1; }
done
x11_wait_for "$preview"
sleep 2   # time for a second preview, should one come
previews=$(xdo search --onlyvisible --name "^$preview\$" 2>/dev/null | wc -l)
[ "$previews" = 1 ] || { echo "$previews previews of the same update"; exit 1; }
x11_focus "$preview"
xdo key alt+a                                  # &Apply
x11_wait_gone "$preview"
x11_focus "$main"
xdo key alt+f; sleep 0.5; xdo key e           # &File, &Exit
x11_wait_editor_exit

# The name as the data file holds it (Windows-1252), once.
stored=$(LC_ALL=C grep -a -o -F "$(printf 'Zo\353 \304rmel')" "$X11_DATA/KESTRIN32.DAT" | wc -l)
[ "$stored" = 1 ] || { echo "the card's event is stored $stored times"; exit 1; }
echo "two updates asked at once showed one preview and stored the card once"
