# shellcheck shell=bash
# The harness's Wine prefix, made new by the Windows leg of the test command
# (WINEPREFIX): how every Wine step runs, and the Windows version and DPI a
# test gives the prefix, put back when the test ends, however it ends.
# - Crashes end the program with a failure status instead of waiting in
#   Wine's debugger; no Mono or Gecko prompts; no desktop menu entries made
#   on the host for what an installer puts in the Start menu.
# - Every step has a time limit, so that a Wine that hangs fails the test.

# wine_environment: checks the prefix and the display and sets Wine's
# environment.
wine_environment() {
    : "${WINEPREFIX:?WINEPREFIX is not set: run the Windows tests through scripts/windows.sh}"
    [ -d "$WINEPREFIX" ] || fail "no Wine prefix at $WINEPREFIX"
    [ -n "${DISPLAY:-}" ] || fail "no X display for Wine (DISPLAY is not set)"
    export WINEPREFIX WINEDEBUG=-all WINEARCH=win64
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
    # Wine keeps QT_* for itself; WINEQT_X reaches the program as QT_X.
    # Without a console, QtTest would log to the debugger channel.
    export WINEQT_FORCE_STDERR_LOGGING=1
}

# wine_prefix: Wine's environment, for a test that starts Windows programs.
# Wine's own processes are not the test's to end by id: at the end,
# wineserver -k ends those of this prefix.
wine_prefix() {
    wine_environment
    on_exit wine_step 30 wineserver -k
}

# wine_step SECONDS COMMAND...: a Wine command with a time limit.
wine_step() {
    local limit=$1
    shift
    timeout --kill-after=10 "$limit" "$@"
}

# windows_version win7|win81|win10: the Windows version Wine reports, for
# the whole prefix; Windows 10 again when the test ends.
windows_version() {
    if [ -z "${HARNESS_WINDOWS_SET:-}" ]; then
        HARNESS_WINDOWS_SET=1
        on_exit windows_version_set win10
    fi
    windows_version_set "$1"
}
windows_version_set() {
    wine_step 60 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null
    wine_step 60 wineserver -w
}

# report_windows win7|win81|win10: as windows_version, and checks that Wine
# now reports that version (7 SP1 is 6.1.7601, 8.1 is 6.3).
report_windows() {
    local reported
    windows_version "$1"
    reported=$(wine_step 60 wine cmd /c ver 2>/dev/null | tr -d '\r' | grep -o '[0-9][0-9.]*' | head -1)
    case $1 in
    win7) [ "$reported" = 6.1.7601 ] || fail "Wine reports Windows $reported, not 7 SP1 (6.1.7601)" ;;
    win81) [ "${reported%.*}" = 6.3 ] || fail "Wine reports Windows $reported, not 8.1 (6.3)" ;;
    *) [ "${reported%%.*}" = 10 ] || fail "Wine reports Windows $reported, not 10" ;;
    esac
    echo "Wine reports Windows $reported"
}

# set_dpi DPI: the DPI that Wine reports, as Windows' display setting sets
# it; 96 again when the test ends. Wine's desktop keeps the DPI it started
# with, so it is let end before the change, and the change is let settle
# after.
set_dpi() {
    if [ -z "${HARNESS_DPI_SET:-}" ]; then
        HARNESS_DPI_SET=1
        on_exit set_dpi_to 96
    fi
    set_dpi_to "$1"
}
set_dpi_to() {
    wine_step 60 wineserver -w
    wine_step 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    wine_step 60 wineserver -w
}
