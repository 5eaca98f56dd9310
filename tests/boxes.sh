# Sourced by the shell tests that type into the calculator's window and read
# its boxes back, after display.sh and a PLACES_FILE; `id` is the window.
# The boxes are read through the clipboard (xclip), as a user copies them.

at() { click "$id" "$@"; }
key() { xdotool key --clearmodifiers "$@"; }

# What a control looks like on screen, as a checksum.
control_looks() {
    local left top width height
    read -r left top width height <<<"${MORVATH_PLACES[$1]}"
    capture -window "$id" -crop "${width}x${height}+${left}+${top}" -format %# info: 2>/dev/null || true
}

# press NAME: clicks a control and waits until it shows the focus. Keys sent
# before the focus has moved would go to the control that had it.
press() {
    local before
    before=$(control_looks "$1")
    at "$1"
    focused() { [ "$(control_looks "$1")" != "$before" ]; }
    wait_for 10 focused "$1" || fail "$1 did not take the focus"
}

# control_settled NAME: waits, up to ten seconds, until a control has
# stopped changing: what was typed into it has arrived and is drawn.
control_settled() {
    local last= now
    steady() {
        now=$(control_looks "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.3
        return 1
    }
    wait_for 10 steady "$1"
}

# with_ctrl KEYS... [-- CONDITION...]: presses KEYS with Ctrl held down, and
# lets go of Ctrl only once CONDITION holds (or ten seconds on). Through
# Wine's X input method bridge the keys reach the program late, and a key
# that comes after Ctrl was let go of is typed as a letter: Ctrl+A typed an
# "a" into the box.
with_ctrl() {
    local keys=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do keys+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    xdotool keydown Control_L
    xdotool key "${keys[@]}"
    if [ $# -gt 0 ]; then
        wait_for 10 "$@" || true
    else
        sleep 0.3
    fi
    xdotool keyup Control_L
}

# The text of the box that has the focus, through the clipboard. A sentinel
# goes in first, so that a copy that has not arrived yet is not taken for the
# box's text.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
focused_text() {
    copied() { [ "$(clipboard)" != stale ]; }
    printf 'stale' | xclip -selection clipboard
    with_ctrl a c -- copied
    copied || fail "nothing was copied from the focused box"
    clipboard
}
box_text() { press "$1" && focused_text; }

# The fourteen result boxes, support column then resistance column, a line
# each.
read_boxes() {
    local box
    for box in $(seq 3 16); do box_text "Text$box"; echo; done
}

# enter BOX TEXT: types the text into the box, over what it holds.
enter() { press "$1" && with_ctrl a && xdotool type "$2"; }
# paste BOX TEXT: pastes it in, as a user does what xdotool cannot type.
paste() {
    printf '%s' "$2" | xclip -selection clipboard
    press "$1" && with_ctrl a v
}
