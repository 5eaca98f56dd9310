#!/usr/bin/env bash
# Morvath.exe as a user meets it, under Wine on Xvfb: the window's size and
# that it cannot be resized; a calculation typed and clicked, the fourteen
# boxes read back through the clipboard and compared with the Linux
# program's; the same prices pasted in full-width digits; an overflow; the
# home-page link reaching the browser; Exit and the close command ending the
# program with status 0; the window at 150%. With MORVATH_WINDOWS=win7, all
# of it on Windows 7, as Wine reports it.
# usage: user_test.sh PROGRAM_FOLDER HOME_PAGE_ADDRESS SCREENSHOT_DIR PLACES_FILE [LINUX_PROGRAM]
source "$(dirname "${BASH_SOURCE[0]}")/../harness/harness.sh"
in_xvfb "$@"
folder=$1 address=$2 shots=$3 linux=${5:-}
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
facts "$4"
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
[ -z "$linux" ] || linux=$(realpath "$linux")
wine_prefix
work_dir work

windows=${MORVATH_WINDOWS:-win10}
report_windows "$windows"
suffix=
[ "$windows" = win10 ] || suffix="-$windows"

# A first calculation: 15 and 12.3, both columns.
calculate() {
    local how=${1:-enter}
    "$how" Text1 "${2:-15}"
    "$how" Text2 "${3:-12.3}"
    at Command1
    at Command2
    settled "$id" || fail "the window did not settle after the calculation"
}

if [ -n "$linux" ]; then
    start env QT_QPA_PLATFORM=xcb "$linux"
    calculate
    read_boxes >"$work/linux.txt"
    at Command4
    finish "Linux program, Exit"
fi

cd "$folder"
start wine Morvath.exe
width=$MORVATH_WIDTH height=$MORVATH_HEIGHT
check_fixed_size "$id" "$width" "$height"
echo "window ${width}x${height}, fixed size"

calculate
capture -window "$id" "$shots/morvath-windows$suffix.png" || fail "no screenshot of the window: $shots/morvath-windows$suffix.png"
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

# The same prices pasted as a Chinese input method writes them, after the
# boxes are cleared: the same fourteen prices.
at Command3
calculate paste '１５' '１２．３'
read_boxes >"$work/pasted.txt"
cmp -s "$work/windows.txt" "$work/pasted.txt" ||
    fail "pasted full-width prices gave $(tr '\n' ' ' <"$work/pasted.txt")"
echo "pasted １５ and １２．３: the same fourteen prices"

# An overflow: a message box, nothing written, the calculator still there.
enter Text2 1e400
at Command1
message_box
settled "$box" || fail "the message box kept changing"
capture -window "$box" "$shots/overflow-windows$suffix.png" || fail "no screenshot of the box: $shots/overflow-windows$suffix.png"
xdotool windowfocus --sync "$box"
key Return
box_closed() { [ -z "$(titled "$MORVATH_BOX_TITLE")" ]; }
wait_for 20 box_closed || fail "the message box did not close"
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
at Label20
opened() { [ -s "$work/opened" ]; }
wait_for 20 opened || fail "the link started no browser"
# Wine's winebrowser writes a host-only address with its empty path as "/"
# (the same address: RFC 3986, 6.2.3); nothing else may differ.
opened=$(cat "$work/opened")
[ "$opened" = "$address" ] || [ "$opened" = "${address%/}/" ] ||
    fail "the browser was given '$opened', not $address"
echo "link: the browser was given $opened for $address"

at Command4
finish "Exit (Command4)"

# The close box: what a window manager sends when it is clicked.
start wine Morvath.exe
/usr/bin/python3 "$here/window_manager.py" close "$id"
finish "the close box"

# At 150%, the common setting of Windows laptops.
set_dpi 144
start wine Morvath.exe
scaled=$(window_size "$id")
capture -window "$id" "$shots/morvath-windows$suffix@150.png" || fail "no screenshot of the window: $shots/morvath-windows$suffix@150.png"
# The results frame's top line: a column across it holds only dark and light
# pixels, none half way.
column=$(capture -window "$id" -crop "1x12+300+$((MORVATH_FRAME_TOP * 3 / 2 - 6))" -colorspace Gray -depth 8 txt:- |
    awk -F'[(),]' '/^[0-9]/ {v=$3; printf "%s ", (v < 80) ? "dark" : (v > 200) ? "light" : "grey"}')
at Command4 1.5
finish "Exit at 150%"
set_dpi 96 # the same as the prefix is given back, but the 150% pictures were taken
# An odd height times 1.5 ends in a half (475 x 1.5 = 712.5), which Qt
# rounds up: the client area keeps the whole last row of the layout.
want="$((width * 3 / 2))x$(((height * 3 + 1) / 2))"
[ "$scaled" = "$want" ] || fail "at 150% the window is $scaled, not $want"
grep -q dark <<<"$column" && ! grep -q grey <<<"$column" ||
    fail "the frame line is not crisp at 150%: $column"
echo "150%: window $scaled, frame line crisp ($column)"
