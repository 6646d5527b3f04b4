# Sourced by the address-book scripts: start_server KIND [ARG] starts one of
# carddav_servers.py in the background and sets port. Needs here, work, pids
# and fail of the script.
start_server() {
    local portfile="$work/port-$1"
    python3 "$here/carddav_servers.py" "$@" >"$portfile" 2>/dev/null &
    pids+=($!)
    port=
    for _ in $(seq 100); do
        port=$(head -n1 "$portfile")
        [ -n "$port" ] && return 0
        sleep 0.1
    done
    fail "the $1 server did not start"
    exit 1
}
