#!/usr/bin/env bash
# Starts the calculator as a real X11 window under Xvfb, at scale 1, 2 and
# 1.5: checks its size in device pixels, that its size hints forbid
# resizing, that a frame line is as thick as the scale, that the bold
# captions are as bold as at 100%, and writes a screenshot of each at scale
# 1 and 2 after a first calculation into the output folder.
# usage: real_display.sh BINARY OUTPUT_DIR PLACES_FILE
source "$(dirname "${BASH_SOURCE[0]}")/harness/harness.sh"
in_xvfb "$@"
binary=$1 out=$2
facts "$3"
mkdir -p "$out"

# check_at_scale SCALE [SCREENSHOT]: the window at SCALE; with SCREENSHOT,
# its size, frame line and a first calculation too.
check_at_scale() {
    local scale=$1 shot=${2:-}
    start env QT_SCALE_FACTOR="$scale" "$binary"
    capture -window "$id" "$out/start@$scale.png"
    [ "$scale" = 1 ] || bold_as_at_100 "$out/start@1.png" "$out/start@$scale.png" "$scale"
    if [ -n "$shot" ]; then
        check_fixed_size "$id" $((MORVATH_WIDTH * scale)) $((MORVATH_HEIGHT * scale))
        # The top edge of the results frame is `scale` device pixels thick:
        # dark on those rows, not on the rows either side.
        local rows
        rows=$(capture -window "$id" -crop "1x$((scale + 2))+$((200 * scale))+$((MORVATH_FRAME_TOP * scale - 1))" \
            -colorspace Gray -depth 8 txt:- | awk -F'[(),]' '/^[0-9]/ {printf "%s ", ($3 < 100) ? "dark" : "light"}')
        [ "$rows" = "light $(printf 'dark %.0s' $(seq "$scale"))light " ] ||
            fail "line at scale $scale is not $scale pixels thick: $rows"
        # A trader's first calculation, by pointer and keyboard: 15 and
        # 12.3, then both columns. X delivers the clicks and keys in order.
        local before
        before=$(looks "$id")
        click "$id" Text1 "$scale" && xdotool type 15
        click "$id" Text2 "$scale" && xdotool type 12.3
        click "$id" Command1 "$scale"
        click "$id" Command2 "$scale"
        settled "$id" "$before" || fail "the window did not show the calculation at scale $scale"
        capture -window "$id" "$out/$shot"
        echo "scale $scale: window $((MORVATH_WIDTH * scale))x$((MORVATH_HEIGHT * scale)), fixed size; screenshot $out/$shot"
    fi
    end "$pid"
}

check_at_scale 1 morvath.png
check_at_scale 2 morvath@2x.png
check_at_scale 1.5
