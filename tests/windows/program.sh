# Sourced by the Windows test scripts: starting the program, finding its
# window and seeing it end. Sets pid (the program) and id (its X window).
pid=

fail() { echo "FAIL: $*" >&2; exit 1; }

# The visible windows titled as ours (the window, and any message box).
windows() { xdotool search --onlyvisible --name '^Morvath— ' 2>/dev/null || true; }

# start COMMAND...: starts the program, waits for its window.
start() {
    "$@" &
    pid=$!
    id=
    for _ in $(seq 300); do
        id=$(windows | head -1)
        [ -n "$id" ] && break
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window within 30 s: $*"
    sleep 1 # the first frame
}

# finish WHAT: waits for the program to end by itself; fails unless its
# status is 0.
finish() {
    local status=0
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "the program is still running: $1"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
    echo "$1: the program ended with status 0"
}
