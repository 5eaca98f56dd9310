#!/usr/bin/env bash
# The installer under Wine, in each scope and over an earlier install:
# - for the current user (/S /CurrentUser): under %LOCALAPPDATA%\Programs,
#   the user's Start menu and HKCU, nothing under HKLM or Program Files;
# - for everyone (/S /AllUsers): Program Files, the common Start menu, HKLM;
# - the installed program shows its window and ends with status 0; the
#   uninstaller leaves nothing of its own and the user's own files;
# - an upgrade replaces the files, removes what the new version no longer
#   ships and keeps one entry; an older installer refuses a newer install;
# - a running Morvath stops both installer and uninstaller, changing nothing;
# - the pages, driven by keys to the finish page, each one's screenshot;
# - the zip holds the same program folder as the installer.
# With MORVATH_WINDOWS=win7, on Windows 7 as Wine reports it: the install
# for the current user, the installed program, the uninstall.
# usage: installer_test.sh DIST_DIR PLACES_FILE SCREENSHOT_DIR HOME_PAGE_ADDRESS
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../display.sh"
in_xvfb "$@"
dist=$(cd "$1" && pwd)
source "$2"
shots=$3 address=$4
mkdir -p "$shots"
source "$here/wine-env.sh"
source "$here/program.sh"
work=$(mktemp -d)
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; wine_step 30 wineserver -k 2>/dev/null || true; as_windows win10 || true; rm -rf "$work"' EXIT
as_windows "${MORVATH_WINDOWS:-win10}"

setup=$(ls "$dist"/Morvath-*-win64-setup.exe)
zip=$(ls "$dist"/Morvath-*-win64.zip)
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvath'
windows_path() { wine_step 60 wine cmd /c echo "$1" 2>/dev/null | tr -d '\r'; }
unix_path() { wine_step 60 winepath -u "$1" 2>/dev/null; }
user_programs=$(windows_path '%LOCALAPPDATA%\Programs')
user_dir="$(unix_path "$user_programs")/Morvath"
user_menu=$(unix_path "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
machine_dir="$(unix_path 'C:\Program Files')/Morvath"
machine_dir32="$(unix_path 'C:\Program Files (x86)')/Morvath"
machine_menu=$(unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs')

# entry ROOT: the uninstall entry's values, "name<TAB>type<TAB>value" lines.
entry() {
    wine_step 60 wine reg query "$1\\$key" /reg:64 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p'
}
has_entry() { wine_step 60 wine reg query "$1\\$key" /reg:64 >/dev/null 2>&1; }
no_entry_anywhere_in() {
    ! wine_step 60 wine reg query "$1\\$key" /reg:64 >/dev/null 2>&1 &&
        ! wine_step 60 wine reg query "$1\\$key" /reg:32 >/dev/null 2>&1
}
# What a folder holds, file by file, with sizes: to see that nothing changed.
listing() { (cd "$1" && find . -type f -printf '%p %s\n' | sort); }

install() { wine_step 300 wine "$setup" "$@"; }
# The uninstaller run in place, so that its own status is the one seen.
uninstall_in_place() { wine_step 300 wine "$1/uninstall.exe" /S "_?=$(wine_step 60 winepath -w "$1")"; }
# The uninstaller as Windows runs it: it copies itself away and returns.
uninstall() {
    wine_step 300 wine "$1/uninstall.exe" /S || fail "the silent uninstall failed"
    gone() { [ ! -e "$1/Morvath.exe" ]; }
    wait_for 60 gone "$1" || fail "the uninstaller left $1/Morvath.exe"
    wine_step 60 wineserver -w
}

# check_scope DIR MENU ROOT SCOPE OTHER_ROOT OTHER_DIR...: an install in one
# scope, and nothing of it in the other.
check_scope() {
    local dir=$1 menu=$2 root=$3 scope=$4 other=$5
    shift 5
    [ -f "$dir/Morvath.exe" ] || fail "no $dir/Morvath.exe"
    [ -f "$menu/Morvath.lnk" ] || fail "no Start-menu shortcut in $menu"
    # The shortcut points at the installed program.
    local target
    target=$(wine_step 60 winepath -w "$dir/Morvath.exe")
    /usr/bin/python3 "$here/shortcut_points_at.py" "$menu/Morvath.lnk" "$target" ||
        fail "the shortcut does not point at $target"
    local values
    values=$(entry "$root")
    local want
    for want in "DisplayName	REG_SZ	Morvath" "DisplayVersion	REG_SZ	1.00" "Publisher	REG_SZ	Morvath" \
        "DisplayIcon	REG_SZ	$target,0" "URLInfoAbout	REG_SZ	$address" \
        "InstallLocation	REG_SZ	${target%\\Morvath.exe}" \
        "UninstallString	REG_SZ	\"${target%\\Morvath.exe}\\uninstall.exe\" /$scope" \
        "EstimatedSize	REG_DWORD	0x"; do
        grep -qF "$want" <<<"$values" || fail "the $root entry lacks '$want': $values"
    done
    ! grep -q '^HelpLink' <<<"$values" || fail "a HelpLink, with no help page to link to"
    no_entry_anywhere_in "$other" || fail "an uninstall entry under $other too"
    local elsewhere
    for elsewhere in "$@"; do
        [ ! -e "$elsewhere" ] || fail "$elsewhere exists: the install left its scope"
    done
    echo "$scope: $(find "$dir" -type f | wc -l) files in $dir, shortcut, $root entry, nothing elsewhere"
}

# The installed program shows its window and ends with Exit.
run_installed() {
    start bash -c 'cd "$1" && exec wine Morvath.exe' bash "$1"
    xdotool mousemove --window "$id" $(centre Command4) click 1
    finish "the program installed in $1, Exit"
}

check_uninstalled() {
    local dir=$1 menu=$2 root=$3
    [ ! -e "$dir" ] || fail "left behind: $(find "$dir" | tr '\n' ' ')"
    [ ! -e "$menu/Morvath.lnk" ] || fail "the shortcut is still in $menu"
    ! has_entry "$root" || fail "the uninstall entry is still under $root"
    echo "uninstalled from $dir: no file, shortcut or entry left"
}

echo "== for the current user"
install /S /CurrentUser || fail "the silent install for the current user failed"
check_scope "$user_dir" "$user_menu" HKCU CurrentUser HKLM "$machine_dir" "$machine_dir32" \
    "$machine_menu/Morvath.lnk"
run_installed "$user_dir"
if [ "${MORVATH_WINDOWS:-}" = win7 ]; then
    uninstall "$user_dir"
    check_uninstalled "$user_dir" "$user_menu" HKCU
    exit 0
fi

echo "== a running Morvath stops the installer and the uninstaller"
before=$(listing "$user_dir")
start bash -c 'cd "$1" && exec wine Morvath.exe' bash "$user_dir"
status=0
install /S /CurrentUser || status=$?
[ "$status" -ne 0 ] || fail "the installer replaced a running Morvath"
status=0
uninstall_in_place "$user_dir" || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller removed a running Morvath"
[ "$(listing "$user_dir")" = "$before" ] || fail "the files changed while Morvath ran"
has_entry HKCU || fail "the entry went while Morvath ran"
xdotool mousemove --window "$id" $(centre Command4) click 1
finish "the running program, Exit"
echo "installer and uninstaller stopped (status $status) and changed nothing"

echo "== an upgrade in place"
# What an earlier version shipped and this one does not, and a file of the
# user's own.
mkdir -p "$user_dir/imageformats"
echo old >"$user_dir/imageformats/qgif.dll"
printf 'imageformats\\qgif.dll\r\nimageformats\\\r\n' >>"$user_dir/uninstall.files"
echo mine >"$user_dir/notes.txt"
install /S || fail "the upgrade failed"
[ ! -e "$user_dir/imageformats" ] || fail "the upgrade left what the new version does not ship"
[ "$(cat "$user_dir/notes.txt")" = mine ] || fail "the upgrade lost the user's own file"
[ "$(listing "$user_dir" | grep -v notes.txt)" = "$before" ] || fail "the upgrade installed other files"
[ "$(wine_step 60 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /reg:64 |
    tr -d '\r' | grep -c '\\Morvath$')" = 1 ] || fail "not one uninstall entry after the upgrade"
no_entry_anywhere_in HKLM || fail "the upgrade wrote an entry under HKLM"
echo "upgrade: stale files gone, the user's file kept, one entry"

echo "== an older installer over a newer install"
wine_step 60 wine reg add "HKCU\\$key" /v DisplayVersion /d 9.99 /f /reg:64 >/dev/null
before=$(listing "$user_dir")
status=0
install /S || status=$?
[ "$status" -ne 0 ] || fail "an older installer went over a newer install"
[ "$(listing "$user_dir")" = "$before" ] || fail "the refused install changed files"
entry HKCU | grep -qF "DisplayVersion	REG_SZ	9.99" || fail "the refused install changed the entry"
wine_step 60 wine reg add "HKCU\\$key" /v DisplayVersion /d 1.00 /f /reg:64 >/dev/null
echo "older installer: refused with status $status, nothing changed"

uninstall "$user_dir"
[ "$(find "$user_dir" -type f)" = "$user_dir/notes.txt" ] ||
    fail "the uninstaller left or took other than the user's file: $(find "$user_dir" | tr '\n' ' ')"
rm -rf "$user_dir"
check_uninstalled "$user_dir" "$user_menu" HKCU

echo "== for everyone"
install /S /AllUsers || fail "the silent install for everyone failed"
check_scope "$machine_dir" "$machine_menu" HKLM AllUsers HKCU "$user_dir" "$user_menu/Morvath.lnk"
run_installed "$machine_dir"
# The zip holds the same folder, file for file.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/zip"
[ "$(listing "$work/zip/Morvath")" = "$(listing "$machine_dir" | grep -v -e uninstall.exe -e uninstall.files)" ] ||
    fail "the zip and the installer differ"
uninstall "$machine_dir"
check_uninstalled "$machine_dir" "$machine_menu" HKLM

echo "== the pages"
# Keys go where the pointer is: it rests on the installer's window.
installer_window() {
    window=$(xdotool search --onlyvisible --name '^Morvath 1\.00 安装' 2>/dev/null | head -1)
    [ -n "$window" ] && painted "$window"
}
# Once the page has changed from the last and stopped changing.
last=
page_shown() {
    installer_window || return 1
    local now
    now=$(import -window "$window" -format %# info: 2>/dev/null) || return 1
    [ "$now" != "$last" ] && [ "$now" = "${seen:-}" ] && { last=$now; return 0; }
    seen=$now
    return 1
}
page() {
    seen=
    wait_for 120 page_shown || fail "no new page after $1"
    import -window "$window" "$shots/installer-$1.png"
    xdotool mousemove --window "$window" 200 200
    xdotool windowfocus "$window" 2>/dev/null || true
}
wine "$setup" >/dev/null 2>&1 &
setup_pid=$!
page 1-welcome
# Escape asks before it quits; No goes on.
xdotool key Escape
question() {
    question_window=$(xdotool search --onlyvisible --name '^Morvath 1\.00 安装' 2>/dev/null | grep -vx "$window" | head -1)
    [ -n "$question_window" ] && painted "$question_window"
}
wait_for 30 question || fail "Escape quit without asking"
import -window "$question_window" "$shots/installer-escape.png"
xdotool windowfocus "$question_window" 2>/dev/null || true
xdotool key n
asked_once() { ! question; }
wait_for 30 asked_once || fail "the question did not go"
installer_window || fail "No quit the installer"
xdotool key Return
page 2-who
xdotool key Return
page 3-components
xdotool key Return
page 4-folder
xdotool key Return
# Installing: the progress page moves until the files are in and the entry
# is written, then stays.
installed() { [ -f "$user_dir/uninstall.exe" ] && has_entry HKCU; }
wait_for 120 installed || fail "the install from the pages did not finish"
page 5-installed
xdotool key Return
page 6-finish
xdotool key Return # finish, with 运行 Morvath ticked
ran() { [ -n "$(windows)" ]; }
wait_for 60 ran || fail "the finish page did not start Morvath"
id=$(windows | head -1)
wait "$setup_pid" || fail "the installer ended with status $?"
pid=$(pgrep -n -x Morvath.exe)
xdotool mousemove --window "$id" $(centre Command4) click 1
gone_too() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 30 gone_too || fail "the program started by the finish page did not end"
pid=
check_scope "$user_dir" "$user_menu" HKCU CurrentUser HKLM "$machine_dir"
uninstall "$user_dir"
check_uninstalled "$user_dir" "$user_menu" HKCU
echo "pages: screenshots in $shots"
