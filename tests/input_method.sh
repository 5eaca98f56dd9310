#!/usr/bin/env bash
# Prices typed through a real Chinese input method, as our users type them:
# fcitx5 with pinyin, on Xvfb, in a D-Bus session and a home of the test's
# own. Each case types a price the way a trader does (half width, full
# width, after Backspace, End or an arrow key, a leading period, with the
# input method set to keep its Chinese punctuation after digits, pasted),
# checks what arrived in the box, calculates both columns and reads all
# fourteen boxes back: they must be those of the same prices typed in plain
# ASCII with the input method closed.
#
# Linux: the program through Qt's fcitx5 frontend (QT_IM_MODULE=fcitx).
# Windows: Morvath.exe under Wine, which carries the input method in through
# its X input method bridge (XMODIFIERS=@im=fcitx); with MORVATH_WINDOWS=win7
# as Wine reports Windows 7.
# usage: input_method.sh PLACES_FILE linux PROGRAM
#        input_method.sh PLACES_FILE windows PROGRAM_FOLDER
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/display.sh"
in_xvfb "$@"
source "$1"
kind=$2 program=$(realpath "$3")
work=$(mktemp -d)

if [ "$kind" = windows ]; then
    source "$here/windows/wine-env.sh"
    # Wine's own processes are not the test's to end by id; wineserver -k
    # ends those of this prefix.
    stop_program() { wine_step 30 wineserver -k 2>/dev/null || true; }
else
    stop_program() { :; }
fi
source "$here/windows/program.sh"
source "$here/boxes.sh"

dbus_pid= fcitx_pid=
cleanup() {
    local status=$?
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    stop_program
    if [ -n "$fcitx_pid" ] && kill "$fcitx_pid" 2>/dev/null; then
        gone() { ! kill -0 "$fcitx_pid" 2>/dev/null; }
        wait_for 10 gone || kill -9 "$fcitx_pid" 2>/dev/null
    fi
    [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
    if [ "$status" -ne 0 ] && [ -f "$work/fcitx5.log" ]; then
        echo "--- fcitx5's log" >&2
        tail -20 "$work/fcitx5.log" >&2
    fi
    [ "$kind" = windows ] && as_windows win10 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A home of the test's own: fcitx5 rewrites its configuration when it ends,
# and pinyin reorders its candidates by what was typed before.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# English keyboard and pinyin, as a Chinese desktop sets them up.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
# Shift+Space turns full-width characters on and off, as on Windows' input
# methods (fcitx5 5.0 gives it no key of its own).
printf '[Hotkey]\n0=Shift+space\n' >"$XDG_CONFIG_HOME/fcitx5/conf/fullwidth.conf"
# punctuation AFTER_DIGITS: whether the period stays half width straight
# after a digit (fcitx5's default), or always becomes 。.
punctuation() {
    printf 'HalfWidthPuncAfterLetterOrNumber=%s\n' "$1" >"$XDG_CONFIG_HOME/fcitx5/conf/punctuation.conf"
    [ -z "$fcitx_pid" ] ||
        timeout 5 dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
            org.fcitx.Fcitx.Controller1.ReloadAddonConfig string:punctuation >/dev/null ||
        fail "fcitx5 did not reload its punctuation settings"
}
punctuation True

eval "$(dbus-launch --sh-syntax)"
dbus_pid=$DBUS_SESSION_BUS_PID
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
fcitx5 >"$work/fcitx5.log" 2>&1 &
fcitx_pid=$!
remote() { timeout 5 fcitx5-remote "$@" 2>/dev/null; }
pinyin_ready() {
    kill -0 "$fcitx_pid" 2>/dev/null || fail "fcitx5 ended"
    grep -q 'Loaded addon pinyin' "$work/fcitx5.log" && remote >/dev/null
}
wait_for 30 pinyin_ready || fail "fcitx5 did not start with pinyin"
echo "fcitx5 $(fcitx5 --version 2>/dev/null | head -1) is running"

case $kind in
linux) start env QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb "$program" ;;
windows)
    report_windows "${MORVATH_WINDOWS:-win10}"
    cd "$program"
    start env XMODIFIERS=@im=fcitx wine Morvath.exe
    /usr/bin/python3 "$here/windows/window_manager.py" mapped "$id"
    ;;
*) fail "unknown kind $kind" ;;
esac
# The X focus, which the input method follows: no window manager gives it
# here (Qt takes it for itself; Wine waits to be given it, and from Wine 10
# waits too for the window to be marked shown, as a window manager would).
xdotool windowfocus --sync "$id"

# state N: fcitx5-remote's state of the focused input context, N: 0 none
# (the window's input context has not reached fcitx5), 1 closed, 2 open.
state() { [ "$(remote)" = "$1" ]; }
# The input method on, pinyin its current one, and a syllable turned into a
# character: else a broken set-up would pass for a working one.
press Text1
wait_for 10 state 1 || fail "the window's input context did not reach fcitx5 (fcitx5-remote: $(remote))"
remote -o
wait_for 10 state 2 || fail "the input method did not turn on for the window (fcitx5-remote: $(remote))"
[ "$(remote -n)" = pinyin ] || fail "the current input method is $(remote -n), not pinyin"
xdotool type --delay 60 jia
sleep 0.5
xdotool type 1
# The first candidate: 加 or 家, by the dictionary's version.
han=$(focused_text)
/usr/bin/python3 -c 'import sys, unicodedata
sys.exit(not (len(sys.argv[1]) == 1 and unicodedata.name(sys.argv[1], "").startswith("CJK UNIFIED")))' "$han" ||
    fail "pinyin did not turn jia into a character: the box holds '$han'"
echo "pinyin is on: jia 1 gives $han"

# typed KEYS...: into the focused box, each argument typed, or pressed when
# it is a key's name in braces ({BackSpace}).
typed() {
    local k
    for k in "$@"; do
        if [[ $k == {*} ]]; then
            key "${k:1:-1}"
        else
            xdotool type --delay 60 "$k"
        fi
    done
}

# enter_price BOX ARRIVED HOW...: enters a price into an empty box (HOW is
# "typed KEYS..." or "pasted TEXT") and checks what arrived.
enter_price() {
    local box=$1 arrived=$2 how=$3
    shift 3
    press "$box" # emptied by Command3 before
    case $how in
    typed) typed "$@" ;;
    pasted) printf '%s' "$1" | xclip -selection clipboard && with_ctrl v ;;
    esac
    # Through the input method the keys arrive after xdotool is done.
    control_settled "$box" || fail "$box kept changing"
    local got
    got=$(focused_text)
    [ "$got" = "$arrived" ] || fail "$box: '$got' arrived, not '$arrived'"
}
# columns: calculates both columns, from boxes that Command3 emptied before
# the prices were entered, so that a calculation that did not happen cannot
# pass for one; the fourteen texts.
columns() {
    at Command1
    at Command2
    settled "$id" || fail "the window did not settle after the calculation"
    read_boxes
}

# The plain-ASCII prices, with the input method closed.
press Text1
remote -c
wait_for 10 state 1 || fail "the input method did not close"
declare -A plain
for pair in "15 12.3" "15.5 12.3" "15 0.5"; do
    read -r high low <<<"$pair"
    at Command3
    enter_price Text1 "$high" typed "$high"
    enter_price Text2 "$low" typed "$low"
    plain[$pair]=$(columns)
done
[ "$(head -1 <<<"${plain[15 12.3]}")" = 15 ] && [ "$(tail -1 <<<"${plain[15 12.3]}")" = 12.3 ] ||
    fail "15 and 12.3 in plain ASCII gave $(tr '\n' ' ' <<<"${plain[15 12.3]}")"
press Text1
remote -o
wait_for 10 state 2 || fail "the input method did not turn on again"

# case NAME PLAIN_PAIR HIGH_ARRIVED HIGH_HOW... -- LOW_ARRIVED LOW_HOW...
cases=0
case_() {
    local name=$1 pair=$2 high_arrived=$3
    shift 3
    local high_how=()
    while [ "$1" != -- ]; do high_how+=("$1"); shift; done
    shift
    local low_arrived=$1
    shift
    at Command3
    enter_price Text1 "$high_arrived" "${high_how[@]}"
    enter_price Text2 "$low_arrived" "$@"
    local got
    got=$(columns)
    [ "$got" = "${plain[$pair]}" ] ||
        fail "$name: the boxes read $(tr '\n' ' ' <<<"$got"), not $(tr '\n' ' ' <<<"${plain[$pair]}")"
    echo "$name: '$high_arrived' and '$low_arrived' arrived; the fourteen boxes are those of $pair"
    cases=$((cases + 1))
}

case_ "half width, typed straight" "15 12.3" 15 typed 15 -- 12.3 typed 12.3
case_ "after Backspace" "15 12.3" 15 typed 15 -- 12。3 typed 124 '{BackSpace}' .3
case_ "after End" "15 12.3" 15 typed 15 -- 12。3 typed 12 '{End}' .3
case_ "after an arrow key" "15 12.3" 15 typed 15 -- 12。3 typed 12 '{Left}' '{Right}' .3
case_ "a leading period" "15 0.5" 15 typed 15 -- 。5 typed .5
case_ "the high after Backspace" "15.5 12.3" 15。5 typed 155 '{BackSpace}' .5 -- 12.3 typed 12.3
# Full width on: every character full width, the period the Chinese full stop.
press Text1
key shift+space
case_ "full width" "15 12.3" １５ typed 15 -- １２。３ typed 12.3
press Text1
key shift+space
# Set to type Chinese punctuation after digits too.
punctuation False
case_ "Chinese punctuation after digits" "15 12.3" 15 typed 15 -- 12。3 typed 12.3
punctuation True
case_ "pasted full width" "15 12.3" １５ pasted １５ -- １２。３ pasted １２。３
case_ "pasted Chinese full stop" "15.5 12.3" 15。5 pasted 15。5 -- 12｡3 pasted 12｡3

# A syllable left unconverted when the buttons are clicked: the boxes are
# read and cleared without it, and its candidates go with it, so that the
# next price is typed as typed ("15", not 加 for the 1 and then 5).
at Command3
press Text2
typed jia
control_settled Text2 || fail "Text2 kept changing"
at Command1
at Command2
at Command3
enter_price Text1 15 typed 15
enter_price Text2 12.3 typed 12.3
got=$(columns)
[ "$got" = "${plain[15 12.3]}" ] ||
    fail "after a syllable left unconverted: the boxes read $(tr '\n' ' ' <<<"$got")"
echo "a syllable left unconverted, then the buttons: '15' typed next arrived as 15, the boxes those of 15 12.3"
cases=$((cases + 1))

at Command4
finish "Exit"
echo "$cases cases typed through fcitx5's pinyin gave the prices typed in plain ASCII"
