#!/usr/bin/env bash
# The installer under Wine, in each scope and over an earlier install:
# - for the current user (/S /CurrentUser): under %LOCALAPPDATA%\Programs,
#   the user's Start menu and HKCU, nothing under HKLM or Program Files; the
#   list of installed files hidden; the licences and the note beside them;
# - for everyone (/S /AllUsers): Program Files, the common Start menu, HKLM;
# - as an administrator not yet elevated (an administrator's limited token):
#   for the current user without asking, for everyone not at all (status 5,
#   and a line saying why);
# - the installed program shows its window and ends with status 0; the
#   uninstaller leaves nothing of its own and the user's own files;
# - an upgrade replaces the files, removes what the new version no longer
#   ships and keeps one entry; a repair keeps the desktop shortcut; versions
#   compare in full (1.2.0 over 1.1.10 upgrades, 1.1.10 over 1.2.0 refuses,
#   the same version repairs);
# - a running Morvath stops both installer and uninstaller, changing nothing;
# - the pages, driven by keys, their texts read back, each one's screenshot at
#   96 and 144 DPI: a first install to the finish page; a second run, which
#   names what is installed and keeps its shortcut; the scope page for
#   everyone, as an administrator not yet elevated;
# - the zip holds the same program folder as the installer.
# With MORVATH_WINDOWS=win7, on Windows 7 as Wine reports it: the install
# for the current user, the installed program, the uninstall.
# usage: installer_test.sh DIST_DIR PLACES_FILE SCREENSHOT_DIR HOME_PAGE_ADDRESS VERSION
#        DISPLAY_VERSION OTHER_INSTALLERS_DIR WINDOW_TEXTS_EXE TOKEN_EXE
source "$(dirname "${BASH_SOURCE[0]}")/../harness/harness.sh"
in_xvfb "$@"
dist=$(cd "$1" && pwd)
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
facts "$2"
shots=$3 address=$4 version=$5 shown=$6 others=$7 window_texts=$8 token=$9
mkdir -p "$shots"
wine_prefix
work_dir work
fonts_key='HKCU\Software\Wine\Fonts\Replacements'
on_exit wine_step 60 wine reg delete "$fonts_key" /f
report_windows "${MORVATH_WINDOWS:-win10}"
# The installer's dialogs ask for 宋体, as every Chinese Windows has it; here
# the Song face that the test command installs stands in for it. (Only while
# the installer is tested: the program finds its Song face by itself.)
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"%s"="AR PL SungtiL GB"\r\n' 宋体 SimSun
} | iconv -f UTF-8 -t UTF-16 >"$work/fonts.reg"
wine_step 60 wine regedit /S "$(wine_step 60 winepath -w "$work/fonts.reg")"

setup=$(ls "$dist"/Morvath-*-win64-setup.exe)
zip=$(ls "$dist"/Morvath-*-win64.zip)
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvath'
windows_path() { wine_step 60 wine cmd /c echo "$1" 2>/dev/null | tr -d '\r'; }
unix_path() { wine_step 60 winepath -u "$1" 2>/dev/null; }
user_programs=$(windows_path '%LOCALAPPDATA%\Programs')
user_dir="$(unix_path "$user_programs")/Morvath"
user_menu=$(unix_path "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
user_desktop=$(unix_path "$(windows_path '%USERPROFILE%')\\Desktop")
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
# set_entry ROOT NAME VALUE: a value of the entry, as another version wrote it.
set_entry() { wine_step 60 wine reg add "$1\\$key" /v "$2" /d "$3" /f /reg:64 >/dev/null; }
entry_has() { entry "$1" | grep -qF "$2	REG_SZ	$3"; }
# What a folder holds, file by file, with sizes: to see that nothing changed.
listing() { (cd "$1" && find . -type f -printf '%p %s\n' | sort); }

install() { wine_step 300 wine "$setup" "$@"; }
# An administrator's tokens: limited, as before a UAC prompt is answered;
# full, as from a command prompt run as administrator.
as_limited() { wine_step 300 wine "$token" limited "$@"; }
as_admin() { wine_step 300 wine "$token" full "$@"; }
windows_setup=$(wine_step 60 winepath -w "$setup")
# The uninstaller run in place, so that its own status is the one seen.
uninstall_in_place() { wine_step 300 wine "$1/uninstall.exe" /S "_?=$(wine_step 60 winepath -w "$1")"; }
# uninstall DIR [as_admin]: the uninstaller as Windows runs it: it copies
# itself away and returns.
uninstall() {
    local run=(wine_step 300 wine)
    [ "${2:-}" != as_admin ] || run=(as_admin)
    "${run[@]}" "$(wine_step 60 winepath -w "$1/uninstall.exe")" /S || fail "the silent uninstall failed"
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
    for want in "DisplayName	REG_SZ	Morvath" "DisplayVersion	REG_SZ	$shown" \
        "Version	REG_SZ	$version" "Publisher	REG_SZ	Morvath" \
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
    # shellcheck disable=SC2016 # expanded by the inner shell
    start bash -c 'cd "$1" && exec wine Morvath.exe' bash "$1"
    click "$id" Command4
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

# The list of what was installed is there for the uninstaller, hidden.
attributes=$(wine_step 60 wine cmd /c attrib "$(wine_step 60 winepath -w "$user_dir/uninstall.files")" |
    tr -d '\r')
[ "$(cut -c1-10 <<<"$attributes" | tr -d ' ')" = AH ] || [[ "$attributes" =~ ^[A-Z\ ]*H ]] ||
    fail "uninstall.files is not hidden: $attributes"
# The licences: Qt's texts, its third-party notices, the patches and where
# its source is, and a note in Chinese on all of it; nothing of Debian's
# packaging.
for file in licenses/README.txt licenses/qt/LGPL-3.0-only.txt licenses/qt/THIRD-PARTY.txt \
    licenses/qt/SOURCE.txt licenses/qt/translations-copyright.txt; do
    [ -s "$user_dir/$file" ] || fail "no $file"
done
ls "$user_dir"/licenses/qt/patches/*.patch >/dev/null 2>&1 || fail "the Qt patches are not beside the licences"
[ -z "$(find "$user_dir/licenses" -name '*.dsc' -o -name 'debian*')" ] ||
    fail "Debian's packaging files among the licences"
note=$(tr -d '\r' <"$user_dir/licenses/README.txt")
for want in "Morvath $shown" "LGPL" "qt6-base" "qt\\patches" "qt\\SOURCE.txt"; do
    grep -qF "$want" <<<"$note" || fail "the note beside the licences does not say '$want'"
done
[ "$(head -c3 "$user_dir/licenses/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the note has no byte-order mark: Windows 7's Notepad would not read it as UTF-8"
echo "uninstall.files hidden; licences, patches and the note beside them"

echo "== a running Morvath stops the installer and the uninstaller"
before=$(listing "$user_dir")
# shellcheck disable=SC2016 # expanded by the inner shell
start bash -c 'cd "$1" && exec wine Morvath.exe' bash "$user_dir"
status=0
install /S /CurrentUser || status=$?
[ "$status" -ne 0 ] || fail "the installer replaced a running Morvath"
status=0
uninstall_in_place "$user_dir" || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller removed a running Morvath"
[ "$(listing "$user_dir")" = "$before" ] || fail "the files changed while Morvath ran"
has_entry HKCU || fail "the entry went while Morvath ran"
click "$id" Command4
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

echo "== a repair keeps the desktop shortcut"
install /S /DesktopShortcut || fail "the install with a desktop shortcut failed"
[ -f "$user_desktop/Morvath.lnk" ] || fail "no desktop shortcut"
install /S || fail "the repair failed"
[ -f "$user_desktop/Morvath.lnk" ] || fail "the repair took the desktop shortcut away"
echo "the desktop shortcut is still there after a silent repair"

echo "== versions compared in full"
# other NAME: the installer made as that version.
other() { wine_step 300 wine "$others/Morvath-$1-setup.exe" "${@:2}"; }
# The entry as 1.1.10 would have left it: shown "1.1.10", which as text sorts
# after the "1.20" of 1.2.0.
set_entry HKCU Version 1.1.10
set_entry HKCU DisplayVersion 1.1.10
other 1.2.0 /S || fail "1.2.0 did not upgrade 1.1.10"
entry_has HKCU Version 1.2.0 || fail "1.2.0 wrote no Version 1.2.0 over 1.1.10: $(entry HKCU)"
entry_has HKCU DisplayVersion 1.20 || fail "1.2.0 is not shown as 1.20: $(entry HKCU)"
status=0
other 1.1.10 /S || status=$?
[ "$status" = 2 ] || fail "1.1.10 over 1.2.0 ended with status $status, not 2 (refused)"
entry_has HKCU Version 1.2.0 || fail "1.1.10 changed the entry of 1.2.0"
other 1.2.0 /S || fail "1.2.0 did not repair 1.2.0"
entry_has HKCU Version 1.2.0 || fail "the repair of 1.2.0 left $(entry HKCU)"
[ -f "$user_desktop/Morvath.lnk" ] || fail "an upgrade took the desktop shortcut away"
# This version over 1.2.0: refused if older, an upgrade or repair if not.
before=$(listing "$user_dir")
status=0
install /S || status=$?
if [ "$(printf '%s\n' "$version" 1.2.0 | sort -V | head -1)" = "$version" ] && [ "$version" != 1.2.0 ]; then
    [ "$status" = 2 ] || fail "$version over 1.2.0 ended with status $status, not 2 (refused)"
    [ "$(listing "$user_dir")" = "$before" ] || fail "the refused install changed files"
    entry_has HKCU Version 1.2.0 || fail "the refused install changed the entry"
    over="refused"
else
    [ "$status" = 0 ] || fail "$version over 1.2.0 ended with status $status"
    over="installed"
fi
set_entry HKCU Version "$version"
set_entry HKCU DisplayVersion "$shown"
install /S || fail "$version did not repair itself"
entry_has HKCU Version "$version" || fail "the repair of $version left $(entry HKCU)"
echo "1.2.0 over 1.1.10 upgraded, 1.1.10 over 1.2.0 refused, 1.2.0 repaired 1.2.0; $version over 1.2.0 $over"

uninstall "$user_dir"
[ "$(find "$user_dir" -type f)" = "$user_dir/notes.txt" ] ||
    fail "the uninstaller left or took other than the user's file: $(find "$user_dir" | tr '\n' ' ')"
rm -rf "$user_dir"
check_uninstalled "$user_dir" "$user_menu" HKCU
[ ! -e "$user_desktop/Morvath.lnk" ] || fail "the uninstaller left the desktop shortcut"

echo "== as an administrator not yet elevated"
status=0
as_limited "$windows_setup" /S /AllUsers 2>"$work/no-rights.txt" || status=$?
[ "$status" = 5 ] || fail "/S /AllUsers without the rights ended with status $status, not 5"
grep -qF '/AllUsers' "$work/no-rights.txt" || fail "/S /AllUsers without the rights said nothing"
[ ! -e "$machine_dir" ] && ! has_entry HKLM || fail "/S /AllUsers without the rights installed"
as_limited "$windows_setup" /S || fail "the install for the user needed more than a limited token"
check_scope "$user_dir" "$user_menu" HKCU CurrentUser HKLM "$machine_dir"
uninstall "$user_dir"
check_uninstalled "$user_dir" "$user_menu" HKCU
echo "limited token: for the user, installed; for everyone, refused with status 5: $(tr -d '\r' <"$work/no-rights.txt")"

echo "== for everyone"
as_admin "$windows_setup" /S /AllUsers || fail "the silent install for everyone failed"
check_scope "$machine_dir" "$machine_menu" HKLM AllUsers HKCU "$user_dir" "$user_menu/Morvath.lnk"
run_installed "$machine_dir"
# The zip holds the same folder, file for file.
(cd "$work" && mkdir zip && cd zip && cmake -E tar xf "$zip")
[ "$(listing "$work/zip/Morvath")" = "$(listing "$machine_dir" | grep -v -e uninstall.exe -e uninstall.files)" ] ||
    fail "the zip and the installer differ"
uninstall "$machine_dir" as_admin
check_uninstalled "$machine_dir" "$machine_menu" HKLM

echo "== the pages"
# The installer's windows: its title names the page after this.
title="Morvath $shown 安装"
# Keys go where the pointer is: it rests on the installer's window.
installer_window() {
    window=$(titled_from "$title" | head -1)
    [ -n "$window" ] && painted "$window"
}
# Once the page has changed from the last and stopped changing.
last=
page_shown() {
    installer_window || return 1
    local now
    now=$(capture -window "$window" -format %# info: 2>/dev/null) || return 1
    [ "$now" != "$last" ] && [ "$now" = "${seen:-}" ] && { last=$now; return 0; }
    seen=$now
    return 1
}
# page NAME: waits for the next page, keeps its screenshot and its texts, and
# checks the texts: no blank before full-width punctuation, no word of
# restarting the computer.
page() {
    seen=
    wait_for 120 page_shown || fail "no new page after $1"
    capture -window "$window" "$shots/installer-$dpi-$1.png" || fail "no screenshot of the window: $shots/installer-$dpi-$1.png"
    xdotool mousemove --window "$window" 200 200
    xdotool windowfocus "$window" 2>/dev/null || true
    wine_step 60 wine "$window_texts" "Morvath" 2>/dev/null | tr -d '\r' >"$work/$1.txt"
    [ -s "$work/$1.txt" ] || fail "no texts read from the $1 page"
    ! LC_ALL=C.UTF-8 grep -n ' [，。？！：；）]' "$work/$1.txt" || fail "a blank before full-width punctuation on the $1 page"
    ! grep -n '重新启动' "$work/$1.txt" || fail "the $1 page speaks of restarting the computer"
}
says() { grep -qF "$2" "$work/$1.txt" || fail "the $1 page does not say '$2': $(cut -f3 "$work/$1.txt" | tr '\n' '|')"; }
# Escape asks before it quits; the answer (y or n) goes to the question.
escape() {
    xdotool key Escape
    question() {
        question_window=$(titled_from "$title" | grep -vx "$window" | head -1)
        [ -n "$question_window" ] && painted "$question_window"
    }
    wait_for 30 question || fail "Escape quit without asking"
    capture -window "$question_window" "$shots/installer-$dpi-escape.png" || fail "no screenshot of the window: $shots/installer-$dpi-escape.png"
    # Keys go where the pointer is: onto the question, wherever it stands.
    xdotool mousemove --window "$question_window" 10 10
    xdotool windowfocus "$question_window" 2>/dev/null || true
    xdotool key "$1"
    asked_once() { ! question; }
    wait_for 30 asked_once || fail "the question did not go"
    # The pointer back onto the installer, if it goes on.
    if installer_window; then
        xdotool mousemove --window "$window" 200 200
    fi
}

# Finish, with 运行 Morvath ticked: the program starts; Exit ends it.
finish_and_run() {
    xdotool key Return
    ran() { id=$(titled "$MORVATH_TITLE" | head -1); [ -n "$id" ] && painted "$id"; }
    wait_for 60 ran || fail "the finish page did not start Morvath"
    wait "$setup_pid" || fail "the installer ended with status $?"
    pid=$(pgrep -n -x Morvath.exe)
    click "$id" Command4 "$(awk -v d="$dpi" 'BEGIN {print d / 96}')"
    gone_too() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for 30 gone_too || fail "the program started by the finish page did not end"
    pid=
    # Until Wine has let go of the program's file too.
    wine_step 60 wineserver -w
}

for dpi in 96 144; do
    echo "-- at $dpi DPI"
    set_dpi "$dpi"
    # A first install, from the welcome page to the finish page.
    spawn setup_pid wine "$setup" >/dev/null 2>&1
    page 1-welcome
    says 1-welcome "Morvath 是给交易者用的黄金分割计算器"
    escape n
    installer_window || fail "No quit the installer"
    xdotool key Return
    page 2-who
    says 2-who "只为我安装"
    xdotool key Return
    page 3-components
    xdotool key Return
    page 4-folder
    xdotool key Return
    # Installing: the progress page moves until the files are in and the
    # entry is written, then stays.
    installed() { [ -f "$user_dir/uninstall.exe" ] && has_entry HKCU; }
    wait_for 120 installed || fail "the install from the pages did not finish"
    page 5-installed
    xdotool key Return
    page 6-finish
    finish_and_run
    check_scope "$user_dir" "$user_menu" HKCU CurrentUser HKLM "$machine_dir"

    # A second run: it names what is installed, goes to the components page
    # with the desktop shortcut as it was, and keeps it.
    status=0
    install /S /DesktopShortcut || status=$?
    [ "$status" = 0 ] || fail "the silent repair with a desktop shortcut ended with status $status"
    spawn setup_pid wine "$setup" >/dev/null 2>&1
    page 7-installed-welcome
    says 7-installed-welcome "已安装 Morvath $shown（只为当前用户）"
    says 7-installed-welcome "修复"
    xdotool key Return
    page 8-installed-components
    xdotool key Return
    page 9-repaired
    xdotool key Return
    page 10-repaired-finish
    finish_and_run
    [ -f "$user_desktop/Morvath.lnk" ] || fail "the repair from the pages took the desktop shortcut away"
    uninstall "$user_dir"
    check_uninstalled "$user_dir" "$user_menu" HKCU

    # Everyone, as an administrator not yet elevated: the scope page says
    # Windows will ask, and puts the shield on the button.
    spawn setup_pid wine "$token" limited "$windows_setup" >/dev/null 2>&1
    page 11-limited-welcome
    xdotool key Return
    page 12-limited-who
    xdotool key alt+a
    page 13-limited-who-everyone
    says 13-limited-who-everyone "需要管理员权限"
    escape y
    wait "$setup_pid" || true
    [ ! -e "$machine_dir" ] && ! has_entry HKLM || fail "the scope page installed for everyone"
done
echo "pages: screenshots and texts in $shots"
