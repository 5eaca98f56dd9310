#!/usr/bin/env bash
# The installer under Wine: /S installs under Program Files with a Start-menu
# shortcut and an uninstall entry; the installed program shows its window;
# the silent uninstaller removes every file it installed, the shortcut and
# the entry. Also checks that the zip holds the same program folder.
# usage: installer_test.sh DIST_DIR PLACES_FILE
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../display.sh"
in_xvfb "$@"
dist=$(cd "$1" && pwd)
source "$2"
source "$here/wine-env.sh"
source "$here/program.sh"
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; wine_step 30 wineserver -k 2>/dev/null || true' EXIT

setup=$(ls "$dist"/Morvath-*-win64-setup.exe)
zip=$(ls "$dist"/Morvath-*-win64.zip)
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvath'
programs=$(wine_step 60 winepath -u 'C:\Program Files' 2>/dev/null)
menu=$(wine_step 60 winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs' 2>/dev/null)
installed="$programs/Morvath"

rm -rf "$installed"
wine_step 120 wine "$setup" /S || fail "the silent install failed"
[ -f "$installed/Morvath.exe" ] || fail "no $installed/Morvath.exe"
[ -f "$menu/Morvath.lnk" ] || fail "no Start-menu shortcut in $menu"
entry=$(wine_step 60 wine reg query "$key" /reg:64 | tr -d '\r')
for want in "DisplayName	REG_SZ	Morvath" "DisplayVersion	REG_SZ	1.00" "Publisher	REG_SZ	Morvath" \
    'DisplayIcon	REG_SZ	C:\Program Files\Morvath\Morvath.exe,0' \
    'UninstallString	REG_SZ	"C:\Program Files\Morvath\uninstall.exe"'; do
    grep -qF "$want" <<<"$(sed 's/^ *//; s/    /\t/g' <<<"$entry")" || fail "uninstall entry lacks '$want': $entry"
done
echo "installed: $(find "$installed" -type f | wc -l) files, shortcut, uninstall entry"

# The zip holds the same folder, file for file.
unzipped=$(mktemp -d)
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unzipped"
(cd "$unzipped/Morvath" && find . -type f | sort) >"$unzipped/zip.txt"
(cd "$installed" && find . -type f ! -name uninstall.exe | sort) >"$unzipped/installed.txt"
cmp -s "$unzipped/zip.txt" "$unzipped/installed.txt" ||
    fail "the zip and the installer differ: $(diff "$unzipped/zip.txt" "$unzipped/installed.txt" | tr '\n' ' ')"
rm -rf "$unzipped"

# The installed program starts, shows its window and ends with Exit.
start bash -c 'cd "$1" && exec wine Morvath.exe' bash "$installed"
xdotool mousemove --window "$id" $(centre Command4) click 1
finish "the installed program, Exit"

# The silent uninstaller copies itself away and returns at once: wait for it.
wine_step 120 wine "$installed/uninstall.exe" /S || fail "the silent uninstall failed"
gone() { [ ! -e "$installed" ]; }
wait_for 30 gone || fail "left behind: $(find "$installed" | tr '\n' ' ')"
[ -e "$menu/Morvath.lnk" ] && fail "the shortcut is still there"
wine_step 60 wine reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry is still there"
echo "uninstalled: no file, shortcut or entry left"
