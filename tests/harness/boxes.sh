# shellcheck shell=bash
# The harness's boxes: typing into the window's boxes and reading them back
# through the clipboard (xclip), as a user copies them. `id` is the window.

at() { click "$id" "$@"; }
key() { xdotool key --clearmodifiers "$@"; }

# control_looks NAME: what a control looks like on screen, as a checksum.
control_looks() {
    local left top width height
    read -r left top width height <<<"${MORVATH_PLACES[$1]}"
    looks "$id" -crop "${width}x${height}+${left}+${top}"
}
# control_changed NAME BEFORE: the control looks other than BEFORE.
control_changed() { [ "$(control_looks "$1")" != "$2" ]; }

# press NAME: clicks a control and waits until it shows the focus. Keys sent
# before the focus has moved would go to the control that had it.
press() {
    local before
    before=$(control_looks "$1")
    at "$1"
    wait_for 20 control_changed "$1" "$before" || fail "$1 did not take the focus"
}

# control_settled NAME: waits until a control has stopped changing: what was
# typed into it has arrived and is drawn.
control_settled() {
    local last='' now
    steady() {
        now=$(control_looks "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.3
        return 1
    }
    wait_for 20 steady "$1"
}

# with_ctrl KEYS... -- CONDITION...: presses KEYS with Ctrl held down, and
# lets go of Ctrl only once CONDITION holds. Through Wine's X input method
# bridge the keys reach the program late, and a key that comes after Ctrl
# was let go of is typed as a letter: Ctrl+A typed an "a" into the box.
with_ctrl() {
    local keys=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        keys+=("$1")
        shift
    done
    [ $# -gt 1 ] || fail "with_ctrl ${keys[*]}: no condition to let go of Ctrl on"
    shift
    xdotool keydown Control_L
    xdotool key "${keys[@]}"
    local held=0
    wait_for 20 "$@" || held=$?
    xdotool keyup Control_L
    [ "$held" = 0 ] || fail "Ctrl+${keys[*]} did not do what it was pressed for"
}

# The text of the box that has the focus, through the clipboard. A sentinel
# goes in first, so that a copy that has not arrived yet is not taken for the
# box's text.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
copied() { [ "$(clipboard)" != stale ]; }
focused_text() {
    printf 'stale' | xclip -selection clipboard
    with_ctrl a c -- copied
    clipboard
}
box_text() { press "$1" && focused_text; }

# The fourteen result boxes, support column then resistance column, a line
# each.
read_boxes() {
    local box
    for box in $(seq 3 16); do
        box_text "Text$box"
        echo
    done
}

# enter NAME TEXT: types the text into a box, over what it holds: a triple
# click selects all of it, with no key held that a late key could outlast.
enter() {
    local point
    point=$(centre "$1")
    # shellcheck disable=SC2086 # "x y"
    xdotool mousemove --window "$id" $point click --repeat 3 --delay 80 1
    xdotool type "$2"
}

# paste NAME TEXT: pastes it into an empty box, as a user does what xdotool
# cannot type.
paste() {
    printf '%s' "$2" | xclip -selection clipboard
    press "$1"
    local before
    before=$(control_looks "$1")
    with_ctrl v -- control_changed "$1" "$before"
}
