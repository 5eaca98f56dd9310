#!/usr/bin/env bash
# Builds Morvath.exe for 64-bit Windows and tests it under Wine: installs
# what is missing, builds the Qt kit or reuses it (scripts/windows-kit.sh),
# cross-builds, makes the zip and the installer, runs the Windows tests.
# Leaves build-windows/Morvath.exe in its runnable folder and
# build-windows/dist/ with the zip and the installer.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The Qt kit is built from a pinned source, its host tools too, so the
# machine's own Qt is not needed here.
WINDOWS_PACKAGES=(build-essential cmake ninja-build dpkg-dev patch perl
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest wine wine64 nsis python3 python3-pefile
    xvfb xauth x11-utils xdotool xclip imagemagick fonts-arphic-gbsn00lp
    dbus-x11 fcitx5 fcitx5-chinese-addons fcitx5-module-fullwidth locales)
ensure_packages "${WINDOWS_PACKAGES[@]}"
# The input method's test types on a Chinese desktop.
ensure_locale zh_CN.UTF-8

echo "== Qt kit for Windows"
kit=$(bash "$MORVATH_ROOT/scripts/windows-kit.sh" | tail -1)

echo "== cross build"
dir="$MORVATH_ROOT/build-windows"
linux_program=
[ -x "$MORVATH_ROOT/build/app/morvath" ] && linux_program="$MORVATH_ROOT/build/app/morvath"
# A build folder made with another kit starts afresh: CMake keeps the first
# toolchain it was given.
fresh=()
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qxF "Qt6_DIR:PATH=$kit/lib/cmake/Qt6" "$dir/CMakeCache.txt"; then
    fresh=(--fresh)
fi
export MORVATH_QT_KIT=$kit
configure_and_build windows "${fresh[@]}" -DMORVATH_LINUX_PROGRAM="$linux_program"
cmake --build "$dir" --target dist test_installers

echo "== tests under Wine"
# A new Wine prefix each run, in the build folder.
export WINEPREFIX="$dir/wineprefix"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
source "$MORVATH_ROOT/tests/harness/harness.sh"
# shellcheck disable=SC2016 # expanded by the inner shell
under_xvfb bash -c '
    source "$1/tests/harness/harness.sh"
    wine_environment
    if ! out=$(wine_step 300 wineboot -i 2>&1); then
        echo "Wine could not make its prefix in $WINEPREFIX:" >&2
        echo "$out" >&2
        exit 1
    fi
    wine_step 60 wineserver -w
    ctest --test-dir "$2" --output-on-failure
' bash "$MORVATH_ROOT" "$dir"
