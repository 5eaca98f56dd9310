#!/usr/bin/env bash
# Morvath.exe as a user meets it, under Wine on Xvfb: the window's size and
# that it cannot be resized; a calculation typed and clicked, the fourteen
# boxes read back through the clipboard and compared with the Linux
# program's; an overflow; the home-page link reaching the browser; Exit and
# the close command ending the program with status 0; the window at 150%.
# usage: user_test.sh PROGRAM_FOLDER HOME_PAGE_ADDRESS SCREENSHOT_DIR [LINUX_PROGRAM]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$1 address=$2 shots=$3 linux=${4:-}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
[ -z "$linux" ] || linux=$(realpath "$linux")

if [ -z "${MORVATH_IN_XVFB:-}" ]; then
    export MORVATH_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
source "$here/wine-env.sh"

source "$here/program.sh"
work=$(mktemp -d)
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wine_step 30 wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
at() { xdotool mousemove --window "$id" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

# The text of the box whose centre is at X Y, through the clipboard.
box_text() {
    printf 'stale' | xclip -selection clipboard
    at "$1" "$2"
    key ctrl+a ctrl+c
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# The fourteen result boxes, support column then resistance column.
read_boxes() {
    local row
    for row in 0 1 2 3 4 5 6; do box_text 115 $((164 + 32 * row)); echo; done
    for row in 0 1 2 3 4 5 6; do box_text 269 $((164 + 32 * row)); echo; done
}

# A first calculation: 15 and 12.3, both columns.
calculate() {
    at 116 60 && key ctrl+a && xdotool type 15
    at 268 60 && key ctrl+a && xdotool type 12.3
    at 116 112
    at 268 112
}

if [ -n "$linux" ]; then
    start env QT_QPA_PLATFORM=xcb "$linux"
    calculate
    read_boxes >"$work/linux.txt"
    at 212 400
    finish "Linux program, Exit"
fi

cd "$folder"
start wine Morvath.exe
[ "$(size_of "$id")" = 320x475 ] || fail "the window is $(size_of "$id"), not 320x475"
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q "minimum size: 320 by 475" <<<"$hints" && grep -q "maximum size: 320 by 475" <<<"$hints" ||
    fail "the window can be resized: $hints"
echo "window 320x475, fixed size"

calculate
import -window "$id" "$shots/morvath-windows.png"
read_boxes >"$work/windows.txt"
# The resistance column is written top down from the high: the same prices.
expected=$(printf '%s\n' 15 14.4843000364304 13.9686000728607 13.6500000953674 13.3314001178741 \
    12.8157001543045 12.3 15 14.4843000364304 13.9686000728607 13.6500000953674 \
    13.3314001178741 12.8157001543045 12.3)
[ "$(cat "$work/windows.txt")" = "$expected" ] ||
    fail "the boxes read $(tr '\n' ' ' <"$work/windows.txt")"
if [ -n "$linux" ]; then
    cmp -s "$work/linux.txt" "$work/windows.txt" ||
        fail "Windows and Linux differ: $(diff "$work/linux.txt" "$work/windows.txt" | tr '\n' ' ')"
    echo "the fourteen boxes equal the Linux program's"
fi

# An overflow: a message box, nothing written, the calculator still there.
at 268 60 && key ctrl+a && xdotool type 1e400
at 116 112
for _ in $(seq 50); do [ "$(windows | wc -l)" -ge 2 ] && break; sleep 0.1; done
[ "$(windows | wc -l)" -ge 2 ] || fail "no message box after an overflow"
box=$(windows | grep -vx "$id" | head -1)
sleep 0.5
import -window "$box" "$shots/overflow-windows.png"
xdotool windowfocus "$box" 2>/dev/null || true
key Return
for _ in $(seq 50); do [ "$(windows | wc -l)" -eq 1 ] && break; sleep 0.1; done
[ "$(windows | wc -l)" -eq 1 ] || fail "the message box did not close"
read_boxes >"$work/after.txt"
cmp -s "$work/windows.txt" "$work/after.txt" || fail "an overflow changed the boxes"
echo "overflow: message box shown, nothing written"

# The home-page link, to a browser that only records its address.
cat >"$work/browser" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened"
EOS
chmod +x "$work/browser"
wine_step 60 wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/browser" /f >/dev/null
at 40 432
for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
# Wine's winebrowser writes a host-only address with its empty path as "/"
# (the same address: RFC 3986, 6.2.3); nothing else may differ.
opened=$(cat "$work/opened" 2>/dev/null || true)
[ "$opened" = "$address" ] || [ "$opened" = "${address%/}/" ] ||
    fail "the browser was given '$opened', not $address"
echo "link: the browser was given $opened for $address"

at 212 400
finish "Exit (Command4)"

# The close box: what a window manager sends when it is clicked.
start wine Morvath.exe
/usr/bin/python3 "$here/close_window.py" "$id"
finish "the close box"

# At 150%, the common setting of Windows laptops.
wine_step 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
start wine Morvath.exe
scaled=$(size_of "$id")
import -window "$id" "$shots/morvath-windows@150.png"
# The results frame's top line (y = 144): a column across it holds only
# dark and light pixels, none half way.
column=$(import -window "$id" -crop "1x12+300+210" -colorspace Gray -depth 8 txt:- |
    awk -F'[(),]' '/^[0-9]/ {v=$3; printf "%s ", (v < 80) ? "dark" : (v > 200) ? "light" : "grey"}')
at 318 600
finish "Exit at 150%"
wine_step 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
# 475 x 1.5 = 712.5, which Qt rounds up: the client area keeps the whole
# last row of the layout.
[ "$scaled" = 480x713 ] || fail "at 150% the window is $scaled, not 480x713"
grep -q dark <<<"$column" && ! grep -q grey <<<"$column" ||
    fail "the frame line is not crisp at 150%: $column"
echo "150%: window $scaled, frame line crisp ($column)"
