#!/usr/bin/env bash
# Builds the Qt kit that Morvath.exe is cross-built with, and prints its
# folder as its last line of output. One Qt source, whatever Debian builds
# it: Debian 12's qt6-base, pinned below by the SHA-256 of its .dsc, with the
# project's own patches (scripts/qt-patches/) applied after Debian's, so that
# Morvath.exe runs on Windows 7 SP1 and 8.1 as well as 10 and 11. Built with
# Debian's MinGW-w64, and with Qt's host tools (moc, rcc, uic) built from the
# same source for this machine, so that the kit does not depend on the
# machine's own Qt.
#
# The kit lives in ${XDG_CACHE_HOME:-$HOME/.cache}/morvath/, named by the Qt
# version and a hash of this recipe, and is reused while both stay the same.
# It is marked complete only when whole.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
PATCHES="$ROOT/scripts/qt-patches"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/morvath"

QT_SOURCE=qt6-base_6.4.2+dfsg-10.dsc
QT_SOURCE_SHA256=1b4b5c8610a553d4211fa81e268b1a3b0a6339ae5444fdb7e60d7616da651970
QT_VERSION=${QT_SOURCE#qt6-base_}
QT_VERSION=${QT_VERSION%.dsc}
# Qt's own texts in Chinese (确定, the edit boxes' menu), of the same Qt.
QT_TRANSLATIONS=qt6-translations-l10n_6.4.2-1_all.deb
QT_TRANSLATIONS_SHA256=00e182aa8595fbdeb588bb28cb6e0e60e1f058c034a12bc96b98da370c2b9e3d

say() { echo "windows-kit: $*" >&2; }
fail() { say "error: $*"; exit 1; }

# Options both builds share: a release build of the libraries Qt bundles,
# nothing of the system's.
COMMON_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_qmake=OFF -DFEATURE_androiddeployqt=OFF
)
# The host tools need QtCore alone.
HOST_OPTIONS=(
    -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_testlib=OFF -DFEATURE_glib=OFF
    -DFEATURE_journald=OFF
)
# The smallest kit the window needs: Core, Gui, Widgets, Test and the windows
# platform plugin, with the third-party code Qt bundles.
#  - tabletevent off: Debian's source has no wintab headers (dfsg).
#  - cpp_winrt off: MinGW has no C++/WinRT, and the Windows Runtime is not
#    on Windows 7.
#  - Direct2D stays at its default: with it off and DirectWrite on, the
#    DirectWrite font database does not link.
#  - FreeType bundled rather than off: the offscreen plugin needs it.
#  - dynamicgl off with OpenGL: the windows plugin would still ask for it.
TARGET_OPTIONS=(
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_tabletevent=OFF -DFEATURE_cpp_winrt=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON
)

# Where the pinned files are when the live pool has dropped them: the
# archive as it stood on that date, when both were in Debian 12.
QT_SNAPSHOT=https://snapshot.debian.org/archive/debian/20240101T000000Z
# The fetched files, kept by hash: a new recipe (patches, options) rebuilds
# from them without the network.
SOURCES="$CACHE/sources"

# The compilers, and MinGW-w64's own headers and libraries, by version: an
# upgrade of any of them builds a new kit, as a change of the script, the
# toolchain file or a patch does. How the sources are fetched is no part of
# the recipe: they are the same files, by hash, however they come.
toolchain_versions() {
    x86_64-w64-mingw32-gcc-posix --version | head -1
    x86_64-w64-mingw32-g++-posix --version | head -1
    dpkg-query -W -f '${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
        binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev mingw-w64-common
}
RECIPE_HASH=$( { cat "${BASH_SOURCE[0]}" "$ROOT/scripts/qt_notices.py" \
    "$TOOLCHAIN" "$PATCHES"/*.patch; toolchain_versions; } | sha256sum | cut -c1-12)
KIT="$CACHE/qt-${QT_VERSION}-mingw64-${RECIPE_HASH}"

if [ -f "$KIT/.complete" ]; then
    say "reusing $KIT"
    echo "$KIT"
    exit 0
fi

# The kit is installed where it stays: the host tools' path is written into
# it. The build folders are temporary.
rm -rf "$KIT"
mkdir -p "$CACHE" "$KIT"
WORK=$(mktemp -d "$CACHE/.build-XXXXXX")
# A failed build leaves its logs in $CACHE/failed/; MORVATH_KIT_KEEP=1 keeps
# the whole work folder there.
on_exit() {
    local status=$?
    if [ "$status" -ne 0 ]; then
        rm -rf "$KIT" "$CACHE/failed"
        if [ -n "${MORVATH_KIT_KEEP:-}" ]; then
            mv "$WORK" "$CACHE/failed"
        else
            mkdir -p "$CACHE/failed"
            cp "$WORK"/*.log "$CACHE/failed/" 2>/dev/null || true
        fi
        say "logs kept in $CACHE/failed/"
    fi
    rm -rf "$WORK"
}
trap on_exit EXIT

say "fetching $QT_SOURCE and $QT_TRANSLATIONS"
fetch() { /usr/bin/python3 "$ROOT/scripts/fetch_debian.py" --store "$SOURCES" --root "$QT_SNAPSHOT" "$@"; }
fetch pool/main/q/qt6-base "$QT_SOURCE" "$QT_SOURCE_SHA256" "$WORK/download" ||
    fail "could not fetch the Qt source"
fetch pool/main/q/qt6-translations "$QT_TRANSLATIONS" "$QT_TRANSLATIONS_SHA256" "$WORK/download" ||
    fail "could not fetch Qt's translations"
dpkg-source -x "$WORK/download/$QT_SOURCE" "$WORK/src" >&2 || fail "could not unpack the source package"
for patch in "$PATCHES"/*.patch; do
    say "applying $(basename "$patch")"
    patch -d "$WORK/src" -p1 --forward --batch <"$patch" >&2 || fail "$(basename "$patch") does not apply"
done

# build NAME SOURCE_OPTIONS...: configures, builds and installs one tree.
build() {
    local name=$1
    shift
    say "configuring the $name (log: $WORK/$name-configure.log)"
    cmake -S "$WORK/src" -B "$WORK/$name" -G Ninja "$@" >"$WORK/$name-configure.log" 2>&1 || {
        tail -40 "$WORK/$name-configure.log" >&2
        fail "configuring the $name failed"
    }
    say "building the $name (log: $WORK/$name-build.log)"
    cmake --build "$WORK/$name" --parallel >"$WORK/$name-build.log" 2>&1 || {
        grep -E -A12 '^FAILED:' "$WORK/$name-build.log" | head -60 >&2
        fail "building the $name failed"
    }
    cmake --install "$WORK/$name" >"$WORK/$name-install.log" 2>&1 || {
        tail -20 "$WORK/$name-install.log" >&2
        fail "installing the $name failed"
    }
}

build host-tools -DCMAKE_INSTALL_PREFIX="$KIT/host" "${COMMON_OPTIONS[@]}" "${HOST_OPTIONS[@]}"
build windows-libraries -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DQT_HOST_PATH="$KIT/host" -DQT_HOST_PATH_CMAKE_DIR="$KIT/host/lib/cmake" \
    -DCMAKE_INSTALL_PREFIX="$KIT" "${COMMON_OPTIONS[@]}" "${TARGET_OPTIONS[@]}"

# Qt's Chinese texts and their licence.
dpkg-deb -x "$WORK/download/$QT_TRANSLATIONS" "$WORK/translations"
mkdir -p "$KIT/translations" "$KIT/licenses/patches"
cp "$WORK/translations/usr/share/qt6/translations/"qtbase_zh_{CN,TW}.qm "$KIT/translations/"
cp "$WORK/translations/usr/share/doc/qt6-translations-l10n/copyright" "$KIT/licenses/translations-copyright.txt"

# What goes with the DLLs: Qt's licence texts, the notices of the code it
# bundles, the patches and where the source is.
cp "$WORK/src/LICENSES/"*.txt "$KIT/licenses/"
/usr/bin/python3 "$ROOT/scripts/qt_notices.py" "$WORK/src" "$KIT/licenses/THIRD-PARTY.txt"
cp "$PATCHES"/*.patch "$KIT/licenses/patches/"
{
    echo "Qt $QT_VERSION: Debian's source package qt6-base $QT_VERSION"
    echo "(http://deb.debian.org/debian/pool/main/q/qt6-base/$QT_SOURCE and the files it"
    echo "names, kept for good at $QT_SNAPSHOT/pool/main/q/qt6-base/;"
    echo "apt-get source qt6-base=$QT_VERSION on Debian 12), with the patches in"
    echo "patches/ applied after Debian's, built for Windows (x86-64) with MinGW-w64 and:"
    printf '  %s\n' "${COMMON_OPTIONS[@]}" "${TARGET_OPTIONS[@]}"
} >"$KIT/licenses/SOURCE.txt"
touch "$KIT/.complete"
say "kit ready in $KIT"
echo "$KIT"
