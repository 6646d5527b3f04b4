# Shared start-up for tests that drive the real program on a private X server.
# Source it from a bash script that runs with `set -euo pipefail`:
#
#   . "$(dirname "$0")/../support/x11-session.sh"
#   x11_start openbox          # or plain `x11_start` for bare Xvfb
#   x11_fresh_home             # HOME with an empty Documents folder
#   x11_run_editor "$editor"   # sets EDITOR_PID; its output goes to $X11_WORK/editor.log
#   x11_wait_for "Edit Kestrin Data"
#
# Everything started here is ended, and the temporary folder removed, on exit.
# xdotool runs with LC_ALL=C.UTF-8 whatever locale the program under test uses:
# only the C locales are installed for the C library.

X11_WORK=$(mktemp -d)
X11_PIDS=()
EDITOR_PID=
chmod 755 "$X11_WORK"

x11_cleanup() {
    local pid
    [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null || true
    for pid in "${X11_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$X11_WORK"
}
trap x11_cleanup EXIT

xdo() { LC_ALL=C.UTF-8 xdotool "$@"; }

# x11_start [openbox]: a private Xvfb (1024x768), DISPLAY exported; with
# "openbox", a stacking window manager that frames and focuses windows.
x11_start() {
    # -noreset: by default the server resets whenever its last client leaves,
    # and a program connecting during that reset (while a short-lived xdotool
    # or xprop has just gone) fails to open the display.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$X11_WORK/display" 2>"$X11_WORK/xvfb.log" &
    X11_PIDS+=($!)
    local _
    for _ in $(seq 100); do [ -s "$X11_WORK/display" ] && break; sleep 0.1; done
    [ -s "$X11_WORK/display" ] || { echo "Xvfb did not start"; cat "$X11_WORK/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$X11_WORK/display")"
    X11_WM=none
    if [ "${1:-}" = openbox ]; then
        # Started again should it end before it manages the screen.
        local try pid
        for try in 1 2 3; do
            LC_ALL=C.UTF-8 openbox --sm-disable >"$X11_WORK/openbox.log" 2>&1 &
            pid=$!
            for _ in $(seq 200); do
                x11_wm_running && break
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            x11_wm_running && break
            kill "$pid" 2>/dev/null || true
        done
        X11_PIDS+=("$pid")
        x11_wm_running || { echo "openbox did not start"; cat "$X11_WORK/openbox.log"; exit 1; }
        X11_WM=openbox
    fi
    export QT_QPA_PLATFORM=xcb
}

x11_wm_running() {
    LC_ALL=C.UTF-8 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# x11_fresh_home: HOME is a new folder whose Documents folder is empty; the
# documents folder is $HOME/Documents when no user-dirs file says otherwise.
x11_fresh_home() {
    export HOME="$X11_WORK/home"
    mkdir -p "$HOME/Documents"
    unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR XDG_DATA_HOME
    X11_DATA="$HOME/Documents/Ardwell/Kestrin"
}

# x11_program_copy EXECUTABLE: a copy of the program (the executable and the
# help archives beside it) in a new folder every user may enter, whatever the
# checkout's folder allows; X11_PROGRAM receives the copy's executable. For
# tests that run the program as another user.
x11_program_copy() {
    local folder="$X11_WORK/program"
    mkdir -m 755 "$folder"
    cp "$1" "$(dirname "$1")"/*.hgz "$folder/"
    chmod -R a+rX "$folder"
    X11_PROGRAM="$folder/$(basename "$1")"
}

# x11_run_editor EXECUTABLE [ARGS...]: starts it in the background.
x11_run_editor() {
    "$@" 2>"$X11_WORK/editor.log" &
    EDITOR_PID=$!
}

# x11_shown TITLE: the id of a shown window with exactly this title, or nothing.
x11_shown() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true; }

# x11_wait_for TITLE [SECONDS]: waits until a window with exactly this title is shown.
x11_wait_for() {
    local _ limit=$(( ${2:-20} * 10 ))
    for _ in $(seq "$limit"); do
        [ -n "$(x11_shown "$1")" ] && return 0
        sleep 0.1
    done
    echo "no window '$1' appeared"; x11_editor_log; exit 1
}

# x11_focus TITLE: gives the keyboard to that window (nobody does so on bare Xvfb
# when a box or dialog goes away).
x11_focus() { xdo windowfocus --sync "$(x11_shown "$1")" 2>/dev/null || true; sleep 0.3; }

# x11_wait_gone TITLE [KEY]: waits until the window has gone, giving it KEY now and then.
x11_wait_gone() {
    local i win
    for i in $(seq 150); do
        win=$(x11_shown "$1")
        [ -z "$win" ] && return 0
        if [ -n "${2:-}" ] && (( i % 15 == 1 )); then
            xdo windowfocus --sync "$win" 2>/dev/null || true
            xdo key "$2"
        fi
        sleep 0.2
    done
    echo "the window '$1' did not close"; x11_editor_log; exit 1
}

# x11_wait_editor_exit: waits up to 10 s for the editor to end; fails unless it
# ended with status 0.
x11_wait_editor_exit() {
    local _
    for _ in $(seq 100); do kill -0 "$EDITOR_PID" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$EDITOR_PID" 2>/dev/null; then
        echo "the editor did not end"; x11_editor_log; exit 1
    fi
    wait "$EDITOR_PID" || { echo "the editor failed"; x11_editor_log; exit 1; }
    EDITOR_PID=
}

# x11_stacking: the managed windows' ids, bottom to top (needs a window manager).
x11_stacking() {
    LC_ALL=C.UTF-8 xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'
}

x11_editor_log() { echo "--- editor output:"; cat "$X11_WORK/editor.log" 2>/dev/null || true; }

# x11_start_adding: from the editor's first start on an empty data folder to
# the new event dialog, focused: the empty-list message answered, Insert pressed.
x11_start_adding() {
    x11_wait_for "Kestrin Editor"                 # the empty-list message box
    x11_wait_gone "Kestrin Editor" Return
    x11_wait_for "Edit Kestrin Data"
    x11_focus "Edit Kestrin Data"
    xdo key Insert
    x11_wait_for "Enter a new record"
    x11_focus "Enter a new record"
}

# x11_exit_with_data_bytes SIZE: waits until the data file holds SIZE bytes,
# leaves the editor through File, Exit, and sets X11_BYTES to the file's bytes
# in hex; fails when the file is missing or of another size.
x11_exit_with_data_bytes() {
    local data="$X11_DATA/KESTRIN32.DAT" _
    for _ in $(seq 100); do [ "$(stat -c %s "$data" 2>/dev/null)" = "$1" ] && break; sleep 0.1; done
    x11_focus "Edit Kestrin Data"
    xdo key alt+f; sleep 0.5; xdo key e           # &File, &Exit
    x11_wait_editor_exit
    [ -f "$data" ] || { echo "no data file at $data"; exit 1; }
    X11_BYTES=$(od -An -tx1 -v "$data" | tr -d ' \n')
    [ ${#X11_BYTES} -eq $(( $1 * 2 )) ] || { echo "expected $1 bytes, got: $X11_BYTES"; exit 1; }
}
