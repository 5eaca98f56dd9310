# shellcheck shell=bash
# The harness's X display: an Xvfb of the test's own, the windows on it, how
# they look, and clicks on the window's controls where the layout puts them.

# The X server the tests draw on: one screen as large as a desktop's.
MORVATH_XVFB_ARGS="-screen 0 1280x1024x24 -nolisten tcp -noreset"

# under_xvfb COMMAND...: runs COMMAND with an Xvfb of its own as its display.
under_xvfb() { xvfb-run -a -s "$MORVATH_XVFB_ARGS" "$@"; }

# in_xvfb "$@": runs the calling script again under an Xvfb of its own,
# unless it already runs in one.
in_xvfb() {
    [ -n "${MORVATH_IN_XVFB:-}" ] && return 0
    export MORVATH_IN_XVFB=1
    exec xvfb-run -a -s "$MORVATH_XVFB_ARGS" bash "$0" "$@"
}

# capture ARGS...: ImageMagick's import, for at most ten seconds. Given a
# window that has just gone (a page replacing another), import asks for one
# to be clicked instead, and would wait for that click for ever.
capture() { timeout 10 import "$@"; }

# titled TITLE: the visible windows titled exactly TITLE.
titled() { titled_as "$1" '$'; }
# titled_from PREFIX: the visible windows whose titles begin with PREFIX.
titled_from() { titled_as "$1" ''; }
titled_as() {
    local pattern
    pattern="^$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1")$2"
    xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true
}

# Whether window ID is on screen and painted: more than two colours in it.
painted() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
        [ "$(capture -window "$1" -format %k info: 2>/dev/null || echo 0)" -gt 2 ]
}

window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

# check_fixed_size ID WIDTH HEIGHT: the window is that size and its size
# hints forbid any other.
check_fixed_size() {
    local size hints
    size=$(window_size "$1")
    [ "$size" = "$2x$3" ] || fail "the window is $size, not $2x$3"
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints" ||
        fail "the window can be resized: $hints"
}

# centre NAME [SCALE]: the middle of a control, "x y" in the window's device
# pixels.
centre() {
    local scale=${2:-1} left top width height
    [ -n "${MORVATH_PLACES[$1]:-}" ] || fail "no place for $1 in the layout"
    read -r left top width height <<<"${MORVATH_PLACES[$1]}"
    awk -v x=$((2 * left + width)) -v y=$((2 * top + height)) -v s="$scale" \
        'BEGIN {printf "%d %d\n", x * s / 2, y * s / 2}'
}

# click ID NAME [SCALE]: a left click in the middle of a control of window ID.
click() {
    local point
    point=$(centre "$2" "${3:-1}")
    # shellcheck disable=SC2086 # "x y"
    xdotool mousemove --window "$1" $point click 1
}

# looks ID [IMPORT_ARGS...]: the window's picture, or a part of it, as a
# checksum.
looks() { capture -window "$1" "${@:2}" -format %# info: 2>/dev/null || true; }

# settled ID [BEFORE]: waits, up to twenty seconds, until window ID has
# stopped changing (and, given BEFORE, looks other than that): what was last
# done to it is drawn.
settled() {
    local id=$1 before=${2:-} last='' now
    unchanged() {
        now=$(looks "$id")
        [ "$now" = "$last" ] && [ "$now" != "$before" ] && return 0
        last=$now
        sleep 0.2
        return 1
    }
    wait_for 20 unchanged
}

# caption_ink PNG NAME SCALE: the darkness of a caption's box in a picture of
# the client area at that scale, summed over its pixels.
caption_ink() {
    local left top width height
    read -r left top width height <<<"${MORVATH_PLACES[$2]}"
    convert "$1" -crop "$(awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v s="$3" \
        'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, l * s, t * s}')" \
        -colorspace Gray -format '%[fx:(1 - mean) * w * h]' info:
}

# bold_as_at_100 PNG_AT_100 PNG SCALE: in PNG, the client area at SCALE, each
# bold caption carries as much ink for its size as at 100%: its weight is the
# same at every scale. (Bold that lost its weight when scaled shows as a
# fifth less, regular as two fifths less.)
bold_as_at_100() {
    local name one ink ratio
    for name in "${MORVATH_BOLD_CAPTIONS[@]}"; do
        one=$(caption_ink "$1" "$name" 1)
        ink=$(caption_ink "$2" "$name" "$3")
        ratio=$(awk -v i="$ink" -v b="$one" -v s="$3" 'BEGIN {printf "%.2f", i / (b * s * s)}')
        awk -v r="$ratio" 'BEGIN {exit !(r >= 0.9 && r <= 1.1)}' ||
            fail "$name at scale $3 has $ratio of its ink at 100%: not as bold"
        echo "scale $3: $name as bold as at 100% (ink ratio $ratio)"
    done
}
