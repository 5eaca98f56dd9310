#!/usr/bin/env bash
# Starts the calculator as a real X11 window under Xvfb, at scale 1 and 2:
# checks its size in device pixels, that its size hints forbid resizing,
# that a frame line is crisp, that the bold captions are as bold as at 100%
# (at 150% too), and writes a screenshot of each after a first calculation
# into the output folder.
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
    id=$(titled '^Morvath— ' | head -1)
    [ -n "$id" ] && painted "$id"
}

check_at_scale() {
    local scale=$1 width=$2 height=$3 shot=$4 pid id
    QT_SCALE_FACTOR=$scale "$binary" &
    pid=$!
    trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' RETURN
    wait_for 10 find_window || fail "no window appeared at scale $scale"
    check_fixed_size "$id" "$width" "$height"
    capture -window "$id" "$out/start@$scale.png"
    [ "$scale" = 1 ] || bold_as_at_100 "$out/start@1.png" "$out/start@$scale.png" "$scale"
    # The top edge of the results frame is `scale` device pixels thick: dark
    # on those rows, not on the rows either side.
    local rows
    rows=$(capture -window "$id" -crop "1x$((scale + 2))+$((200 * scale))+$((MORVATH_FRAME_TOP * scale - 1))" \
        -colorspace Gray -depth 8 txt:- | awk -F'[(),]' '/^[0-9]/ {printf "%s ", ($3 < 100) ? "dark" : "light"}')
    [ "$rows" = "light $(printf 'dark %.0s' $(seq "$scale"))light " ] ||
        fail "line at scale $scale is not $scale pixels thick: $rows"

    # A trader's first calculation, by pointer and keyboard: 15 and 12.3, then
    # both columns. X delivers the clicks and keys in order.
    local before
    before=$(looks "$id")
    click "$id" Text1 "$scale" && xdotool type 15
    click "$id" Text2 "$scale" && xdotool type 12.3
    click "$id" Command1 "$scale"
    click "$id" Command2 "$scale"
    settled "$id" "$before" || fail "the window did not show the calculation at scale $scale"
    capture -window "$id" "$out/$shot"
    echo "scale $scale: window ${width}x${height}, fixed size; screenshot $out/$shot"
}

read -r width height <<<"$MORVATH_WINDOW_SIZE"
check_at_scale 1 "$width" "$height" morvath.png
check_at_scale 2 $((2 * width)) $((2 * height)) morvath@2x.png

# And at 150%, the weights alone.
QT_SCALE_FACTOR=1.5 "$binary" &
pid=$!
wait_for 10 find_window || fail "no window appeared at scale 1.5"
capture -window "$id" "$out/start@1.5.png"
bold_as_at_100 "$out/start@1.png" "$out/start@1.5.png" 1.5
kill "$pid"
wait "$pid" 2>/dev/null || true
