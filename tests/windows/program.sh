# Sourced by the Windows test scripts after ../display.sh: starting the
# program, finding its window and seeing it end. Sets pid (the program) and
# id (its X window).
pid=

# The visible windows titled as ours: the window ("Morvath— " and the host),
# and any message box ("Morvath").
windows() { titled '^Morvath($|— )'; }

# start COMMAND...: starts the program, waits for its window to be painted.
start() {
    "$@" &
    pid=$!
    id=
    shown() {
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        id=$(windows | head -1)
        [ -n "$id" ] && painted "$id"
    }
    wait_for 30 shown || fail "no window within 30 s: $*"
    # Drawn whole, and ready for a click.
    settled "$id" || fail "the window kept changing: $*"
}

# finish WHAT: waits for the program to end by itself; fails unless its
# status is 0.
finish() {
    local status=0
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for 20 ended || fail "the program is still running: $1"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
    echo "$1: the program ended with status 0"
}
