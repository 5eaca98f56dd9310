#!/usr/bin/env bash
# Which way Morvath.exe takes, as Wine reports Windows 10 and as it reports
# Windows 7 SP1: Wine traces the calls to the functions newer than Windows 7
# and to their Windows 7 counterparts, and relay_calls.py counts those the
# program's own files make. On Windows 7 none of the newer ones is called
# and the process becomes DPI aware the Windows 7 way; on Windows 10 the
# newer ones are, as before. Wine exports every newer function whatever
# version it reports (and its shlwapi needs shcore.dll), so the version
# alone chooses the way here.
# usage: windows7_path_test.sh PROGRAM_FOLDER PLACES_FILE
source "$(dirname "${BASH_SOURCE[0]}")/../harness/harness.sh"
in_xvfb "$@"
folder=$1
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
facts "$2"
wine_prefix
work_dir work
debug_key='HKCU\Software\Wine\Debug'
on_exit wine_step 60 wine reg delete "$debug_key" /v RelayInclude /f

# Newer than Windows 7: Windows 8 (WaitOnAddress, pointer input, screen
# rotation, the Windows Runtime), 8.1 (shcore, DXGI 1.3), 10 1607 (the
# per-window DPI functions).
newer=(kernelbase.WaitOnAddress kernelbase.WakeByAddressSingle kernelbase.WakeByAddressAll
    user32.GetPointerType user32.GetPointerInfo user32.SkipPointerFrameMessages
    user32.SetDisplayAutoRotationPreferences user32.GetDisplayAutoRotationPreferences
    combase.RoGetActivationFactory combase.WindowsCreateStringReference dxgi.CreateDXGIFactory2
    shcore.GetDpiForMonitor shcore.GetProcessDpiAwareness shcore.SetProcessDpiAwareness
    user32.GetDpiForWindow user32.AdjustWindowRectExForDpi user32.EnableNonClientDpiScaling
    user32.GetSystemMetricsForDpi user32.SystemParametersInfoForDpi
    user32.SetProcessDpiAwarenessContext user32.GetWindowDpiAwarenessContext
    user32.GetAwarenessFromDpiAwarenessContext)
# Their Windows 7 counterparts.
older=(user32.SetProcessDPIAware user32.IsProcessDPIAware)
wine_step 60 wine reg add "$debug_key" /v RelayInclude /d "$(IFS=';'; echo "${newer[*]};${older[*]}")" \
    /f >/dev/null

# calls VERSION: the program shown and ended by Exit as Wine reports VERSION;
# writes what its files called to $work/VERSION.calls.
calls() {
    report_windows "$1"
    cd "$folder"
    # shellcheck disable=SC2016 # expanded by the inner shell
    start bash -c 'WINEDEBUG=+relay,+loaddll exec wine Morvath.exe 2>"$1"' bash "$work/$1.log"
    click "$id" Command4
    finish "Exit as Windows $1"
    cd - >/dev/null
    /usr/bin/python3 "$here/relay_calls.py" "$work/$1.log" >"$work/$1.calls"
    echo "as $1, the program's files called: $(tr '\n' ' ' <"$work/$1.calls")"
}
called() { grep -q "^$1 " "$work/$2.calls"; }

calls win10
for function in user32.SetProcessDpiAwarenessContext user32.GetDpiForWindow shcore.GetDpiForMonitor \
    user32.SystemParametersInfoForDpi; do
    called "$function" win10 || fail "as Windows 10, $function was not called: is the relay log read right?"
done

calls win7
for function in "${newer[@]}"; do
    ! called "$function" win7 || fail "as Windows 7, $function was called"
done
called user32.SetProcessDPIAware win7 || fail "as Windows 7, the process did not become DPI aware the Windows 7 way"
echo "as Windows 7: none of the ${#newer[@]} newer functions called; SetProcessDPIAware instead"
