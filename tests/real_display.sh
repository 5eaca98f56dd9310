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

# The bold captions, in the Song face's made-up bold, and the box each
# stands in at 100%, from its place: "NAME WIDTH HEIGHT".
bold_captions=("Label1 60 19" "Label17 323 16" "Label20 275 16" "Command4 89 33")
declare -A ink_at_1

# caption_ink ID NAME WIDTH HEIGHT SCALE: the darkness of the caption's box,
# summed over its pixels, at that scale.
caption_ink() {
    local left top
    read -r left top _ <<<"${MORVATH_PLACES[$2]}"
    capture -window "$1" -crop "$(awk -v l="$left" -v t="$top" -v w="$3" -v h="$4" -v s="$5" \
        'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, l * s, t * s}')" \
        -colorspace Gray -format '%[fx:(1 - mean) * w * h]' info:
}

# check_bold ID SCALE: each bold caption carries as much ink, for its size,
# as at 100%: its weight is the same at every scale. (Bold that lost its
# weight when scaled shows as a fifth less, regular as two fifths less.)
check_bold() {
    local row name width height ink ratio
    for row in "${bold_captions[@]}"; do
        read -r name width height <<<"$row"
        ink=$(caption_ink "$1" "$name" "$width" "$height" "$2")
        if [ "$2" = 1 ]; then
            ink_at_1[$name]=$ink
            continue
        fi
        ratio=$(awk -v i="$ink" -v b="${ink_at_1[$name]}" -v s="$2" 'BEGIN {printf "%.2f", i / (b * s * s)}')
        awk -v r="$ratio" 'BEGIN {exit !(r >= 0.9 && r <= 1.1)}' ||
            fail "$name at scale $2 has $ratio of its ink at 100%: not as bold"
        echo "scale $2: $name as bold as at 100% (ink ratio $ratio)"
    done
}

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
    check_bold "$id" "$scale"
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
check_bold "$id" 1.5
kill "$pid"
wait "$pid" 2>/dev/null || true
