# Sourced by the Windows test scripts: how every Wine step runs here.
# - Crashes end the program with a failure status instead of waiting in
#   Wine's debugger; no Mono or Gecko prompts; no desktop menu entries made
#   on the host for what an installer puts in the Start menu.
# - Every step has a time limit, so that a Wine that hangs fails the test.
: "${WINEPREFIX:?WINEPREFIX is not set: run the Windows tests through scripts/windows.sh}"
[ -d "$WINEPREFIX" ] || { echo "no Wine prefix at $WINEPREFIX" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X display for Wine (DISPLAY is not set)" >&2; exit 1; }
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
export WINEARCH=win64
# Wine keeps QT_* for itself; WINEQT_X reaches the program as QT_X. Without
# a console, QtTest would log to the debugger channel.
export WINEQT_FORCE_STDERR_LOGGING=1

# wine_step SECONDS COMMAND...: a Wine command with a time limit.
wine_step() {
    local limit=$1
    shift
    timeout --kill-after=10 "$limit" "$@"
}

# as_windows win7|win10: the Windows version Wine reports, for the whole
# prefix (a test that changes it puts win10 back when it ends).
as_windows() {
    wine_step 60 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null
    wine_step 60 wineserver -w
}

# report_windows win7|win10: as as_windows, and checks that Wine now reports
# that version (7 SP1 is 6.1.7601).
report_windows() {
    local reported
    as_windows "$1"
    reported=$(wine_step 60 wine cmd /c ver 2>/dev/null | tr -d '\r' | grep -o '[0-9][0-9.]*' | head -1)
    case $1 in
    win7) [ "$reported" = 6.1.7601 ] || fail "Wine reports Windows $reported, not 7 SP1 (6.1.7601)" ;;
    *) [ "${reported%%.*}" = 10 ] || fail "Wine reports Windows $reported, not 10" ;;
    esac
    echo "Wine reports Windows $reported"
}

# set_dpi DPI: the DPI that Wine reports, as Windows' display setting sets
# it. Wine's desktop keeps the DPI it started with, so it is let end before
# the change, and the change is let settle after.
set_dpi() {
    wine_step 60 wineserver -w
    wine_step 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wine_step 60 wineserver -w
}
