#!/usr/bin/env bash
# Starts the calculator as a real X11 window under Xvfb, at scale 1 and 2:
# checks its size in device pixels, that its size hints forbid resizing, and
# writes a screenshot of each into the output folder.
# usage: real_display.sh BINARY OUTPUT_DIR
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"

if [ -z "${MORVATH_IN_XVFB:-}" ]; then
    export MORVATH_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

check_at_scale() {
    local scale=$1 width=$2 height=$3 shot=$4 pid id geometry hints
    QT_SCALE_FACTOR=$scale "$binary" &
    pid=$!
    trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' RETURN
    id=
    for _ in $(seq 100); do
        id=$(xwininfo -root -tree | awk '/"Morvath— / && / [0-9]+x[0-9]+\+/ {print $1; exit}')
        [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && break
        id=
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window appeared at scale $scale"
    sleep 0.5 # let the first frame be painted
    geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = "${width}x${height}" ] || fail "window is $geometry at scale $scale, not ${width}x${height}"
    hints=$(xprop -id "$id" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $width by $height" <<<"$hints" &&
        grep -q "program specified maximum size: $width by $height" <<<"$hints" ||
        fail "size hints allow resizing at scale $scale: $hints"
    # The top edge of the results frame, a line at y = 144, is `scale` device
    # pixels thick: dark on those rows, not on the rows either side.
    local rows
    rows=$(import -window "$id" -crop "1x$((scale + 2))+$((200 * scale))+$((144 * scale - 1))" \
        -colorspace Gray -depth 8 txt:- | awk -F'[(),]' '/^[0-9]/ {printf "%s ", ($3 < 100) ? "dark" : "light"}')
    [ "$rows" = "light $(printf 'dark %.0s' $(seq "$scale"))light " ] ||
        fail "line at scale $scale is not $scale pixels thick: $rows"

    # A trader's first calculation, by pointer and keyboard: 15 and 12.3, then
    # both columns.
    at() { xdotool mousemove --window "$id" $(($1 * scale)) $(($2 * scale)) click 1; }
    at 110 60 && xdotool type 15
    at 262 60 && xdotool type 12.3
    at 116 112
    at 268 112
    sleep 0.5
    import -window "$id" "$out/$shot"
    echo "scale $scale: window ${geometry}, fixed size; screenshot $out/$shot"
}

check_at_scale 1 320 475 morvath.png
check_at_scale 2 640 950 morvath@2x.png
