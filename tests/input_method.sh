#!/usr/bin/env bash
# Prices typed through a real Chinese input method, as our users type them:
# fcitx5 with pinyin, on Xvfb, in a D-Bus session and a home of the test's
# own. Each case types a price the way a trader does (half width, full
# width, after Backspace, End or an arrow key, a leading period, with the
# input method set to keep its Chinese punctuation after digits, pasted),
# checks what arrived in the box, calculates both columns and reads all
# fourteen boxes back: they must be those of the same prices typed in plain
# ASCII with the input method closed. Last, a syllable left unconverted when
# the buttons are clicked goes with the boxes it was typed into.
#
# Linux: the program through Qt's fcitx5 frontend (QT_IM_MODULE=fcitx).
# Windows: Morvath.exe under Wine, which carries the input method in through
# its X input method bridge (XMODIFIERS=@im=fcitx); with MORVATH_WINDOWS=win7
# as Wine reports Windows 7.
# usage: input_method.sh PLACES_FILE linux PROGRAM
#        input_method.sh PLACES_FILE windows PROGRAM_FOLDER
source "$(dirname "${BASH_SOURCE[0]}")/harness/harness.sh"
in_xvfb "$@"
facts "$1"
kind=$2 program=$(realpath "$3")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
[ "$kind" != windows ] || wine_prefix
input_method_session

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

# The input method on, pinyin its current one, and a syllable turned into a
# character: else a broken set-up would pass for a working one.
press Text1
wait_for 20 input_method_state 1 || fail "the window's input context did not reach fcitx5 (fcitx5-remote: $(remote))"
remote -o
wait_for 20 input_method_state 2 || fail "the input method did not turn on for the window (fcitx5-remote: $(remote))"
[ "$(remote -n)" = pinyin ] || fail "the current input method is $(remote -n), not pinyin"
xdotool type --delay 60 jia
wait_for 20 candidates_shown || fail "pinyin showed no candidates for jia"
xdotool type 1
# The first candidate: 加 or 家, by the dictionary's version.
han=$(focused_text)
/usr/bin/python3 -c 'import sys, unicodedata
sys.exit(not (len(sys.argv[1]) == 1 and unicodedata.name(sys.argv[1], "").startswith("CJK UNIFIED")))' "$han" ||
    fail "pinyin did not turn jia into a character: the box holds '$han'"
echo "pinyin is on: jia 1 gives $han"

# enter_price BOX ARRIVED HOW...: enters a price into an empty box (HOW is
# "typed KEYS..." or "pasted TEXT") and checks what arrived.
enter_price() {
    local box=$1 arrived=$2 how=$3
    shift 3
    case $how in
    typed) press "$box" && typed "$@" ;; # emptied by Command3 before
    pasted) paste "$box" "$1" ;;
    esac
    # Through the input method the keys arrive after xdotool is done.
    control_settled "$box" || fail "$box kept changing"
    local got
    got=$(focused_text)
    [ "$got" = "$arrived" ] || fail "$box: '$got' arrived, not '$arrived'"
}
# columns: calculates both columns, from boxes that Command3 emptied before
# the prices were entered, so that a calculation that did not happen cannot
# pass for one; the fourteen texts, read once the clicks have been taken
# (each box shows the focus before it is read).
columns() {
    at Command1
    at Command2
    read_boxes
}

# The plain-ASCII prices, with the input method closed.
press Text1
remote -c
wait_for 20 input_method_state 1 || fail "the input method did not close"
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
wait_for 20 input_method_state 2 || fail "the input method did not turn on again"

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
wait_for 20 candidates_shown || fail "pinyin showed no candidates for jia"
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
