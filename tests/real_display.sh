#!/usr/bin/env bash
# Starts the calculator as a real X11 window under Xvfb, at scale 1 and 2:
# checks its size in device pixels, that its size hints forbid resizing,
# that a frame line is crisp, and writes a screenshot of each after a first
# calculation into the output folder.
# usage: real_display.sh BINARY OUTPUT_DIR PLACES_FILE
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/display.sh"
in_xvfb "$@"
binary=$1 out=$2
source "$3"
mkdir -p "$out"

# The window's id once it is on screen and painted.
find_window() {
    id=$(xwininfo -root -tree | awk '/"Morvath— / && / [0-9]+x[0-9]+\+/ {print $1; exit}')
    [ -n "$id" ] && painted "$id"
}

check_at_scale() {
    local scale=$1 width=$2 height=$3 shot=$4 pid id
    QT_SCALE_FACTOR=$scale "$binary" &
    pid=$!
    trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' RETURN
    wait_for 10 find_window || fail "no window appeared at scale $scale"
    check_fixed_size "$id" "$width" "$height"
    # The top edge of the results frame, a line at y = 144, is `scale` device
    # pixels thick: dark on those rows, not on the rows either side.
    local rows
    rows=$(import -window "$id" -crop "1x$((scale + 2))+$((200 * scale))+$((144 * scale - 1))" \
        -colorspace Gray -depth 8 txt:- | awk -F'[(),]' '/^[0-9]/ {printf "%s ", ($3 < 100) ? "dark" : "light"}')
    [ "$rows" = "light $(printf 'dark %.0s' $(seq "$scale"))light " ] ||
        fail "line at scale $scale is not $scale pixels thick: $rows"

    # A trader's first calculation, by pointer and keyboard: 15 and 12.3, then
    # both columns. X delivers the clicks and keys in order.
    at() { xdotool mousemove --window "$id" $(centre "$1" "$scale") click 1; }
    local before
    before=$(import -window "$id" -format %# info:)
    at Text1 && xdotool type 15
    at Text2 && xdotool type 12.3
    at Command1
    at Command2
    # Drawn once the picture stops changing.
    changed() {
        local now
        now=$(import -window "$id" -format %# info:)
        [ "$now" != "$before" ] && [ "$now" = "${last:-}" ] && return 0
        last=$now
        return 1
    }
    wait_for 10 changed || fail "the window did not show the calculation at scale $scale"
    import -window "$id" "$out/$shot"
    echo "scale $scale: window ${width}x${height}, fixed size; screenshot $out/$shot"
}

check_at_scale 1 320 475 morvath.png
check_at_scale 2 640 950 morvath@2x.png
