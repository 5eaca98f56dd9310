# shellcheck shell=bash
# The harness's program: started, its window waited for until it is shown
# and painted, its message boxes, its end. The window is known by its title
# (MORVATH_TITLE), a box by the box title, from the window's facts. Sets pid
# (the program) and id (its window).
pid=
id=

# our_windows: the program's visible windows, the window first, then any
# message box.
our_windows() {
    titled "$MORVATH_TITLE"
    titled "$MORVATH_BOX_TITLE"
}

# shown [LIMIT]: waits for the window of the program just spawned (pid) to
# be shown and painted; sets id. Fails at once if the program ends first.
# shellcheck disable=SC2120 # the limit is the caller's
shown() {
    id=
    window_up() {
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
        id=$(titled "$MORVATH_TITLE" | head -1)
        [ -n "$id" ] && painted "$id"
    }
    wait_for "${1:-60}" window_up || fail "no window titled $MORVATH_TITLE within ${1:-60} s"
}

# start COMMAND...: starts the program and waits until its window is shown,
# painted whole, and ready for a click.
start() {
    spawn pid "$@"
    shown
    settled "$id" || fail "the window kept changing: $*"
}

# message_box: waits for a message box of the window's and sets box.
message_box() {
    box=
    box_up() {
        box=$(titled "$MORVATH_BOX_TITLE" | head -1)
        [ -n "$box" ] && painted "$box"
    }
    wait_for 20 box_up || fail "no message box"
}

# finish WHAT: waits for the program to end by itself; fails unless its
# status is 0.
finish() {
    local status=0
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for 30 ended || fail "the program is still running: $1"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
    echo "$1: the program ended with status 0"
}
