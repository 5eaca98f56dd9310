#!/usr/bin/env bash
# Builds the Qt kit that Morvath.exe is cross-built with, from Debian's own
# qt6-base source (the same version as the installed qt6-base-dev), with
# Debian's MinGW-w64. Prints the kit's folder as its last line of output.
#
# The kit lives in ${XDG_CACHE_HOME:-$HOME/.cache}/morvath/, named by the Qt
# version and a hash of this recipe, and is reused while both stay the same.
# It is built in a temporary folder and moved into place only when whole.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/morvath"

say() { echo "windows-kit: $*" >&2; }
fail() { say "error: $*"; exit 1; }

QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    fail "qt6-base-dev is not installed; its version names the source to build"
[ -n "$QT_VERSION" ] || fail "qt6-base-dev is not installed"

# The smallest kit the window needs: Core, Gui, Widgets, Test and the windows
# platform plugin, with the third-party code Qt bundles.
#  - tabletevent off: Debian's source has no wintab headers (dfsg).
#  - Direct2D stays at its default: with it off and DirectWrite on, the
#    DirectWrite font database does not link.
#  - FreeType bundled rather than off: the offscreen plugin needs it.
#  - dynamicgl off with OpenGL: the windows plugin would still ask for it.
KIT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON
)

RECIPE_HASH=$( { cat "${BASH_SOURCE[0]}" "$ROOT/scripts/apt_sources.py" "$TOOLCHAIN"; echo "$QT_VERSION"; } |
    sha256sum | cut -c1-12)
KIT="$CACHE/qt-${QT_VERSION}-mingw64-${RECIPE_HASH}"

if [ -f "$KIT/.complete" ]; then
    say "reusing $KIT"
    echo "$KIT"
    exit 0
fi

mkdir -p "$CACHE"
WORK=$(mktemp -d "$CACHE/.build-XXXXXX")
chmod 755 "$WORK" # apt downloads as its own user
# A failed build leaves its logs in $CACHE/failed/; MORVATH_KIT_KEEP=1 keeps
# the whole work folder there.
on_exit() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -d "$WORK" ]; then
        rm -rf "$CACHE/failed"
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

# A private apt set-up for this one download: the machine's own mirrors as
# source entries, a state folder of our own; the machine's apt configuration
# is left as it is.
. /etc/os-release
mkdir -p "$WORK/apt/parts" "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial"
/usr/bin/python3 "$ROOT/scripts/apt_sources.py" "${VERSION_CODENAME:?}" "$WORK/apt/parts/morvath-src.sources" ||
    fail "could not read the machine's apt sources"

APT=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$WORK/apt/parts"
    -o Dir::State::Lists="$WORK/apt/lists" -o Dir::Cache="$WORK/apt/cache"
    -o Debug::NoLocking=1)
say "fetching the source of qt6-base $QT_VERSION"
"${APT[@]}" update >&2 || fail "apt could not read the source indexes"
(cd "$WORK" && "${APT[@]}" source --download-only "qt6-base=$QT_VERSION" >&2) ||
    fail "could not fetch the source package qt6-base $QT_VERSION (is a deb-src mirror reachable?)"
(cd "$WORK" && dpkg-source -x qt6-base_*.dsc src >&2) ||
    fail "could not unpack the source package"

say "configuring (log: $WORK/configure.log)"
cmake -S "$WORK/src" -B "$WORK/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DCMAKE_INSTALL_PREFIX="$WORK/kit" \
    "${KIT_OPTIONS[@]}" >"$WORK/configure.log" 2>&1 || {
    tail -40 "$WORK/configure.log" >&2
    fail "configuring Qt failed"
}
say "building Qt, the longest step (log: $WORK/build.log)"
cmake --build "$WORK/build" --parallel >"$WORK/build.log" 2>&1 || {
    grep -E -A12 '^FAILED:' "$WORK/build.log" | head -60 >&2
    fail "building Qt failed"
}
cmake --install "$WORK/build" >"$WORK/install.log" 2>&1 || {
    tail -20 "$WORK/install.log" >&2
    fail "installing Qt failed"
}

# What goes with the DLLs: Qt's licence texts and where their source is.
mkdir -p "$WORK/kit/licenses"
cp "$WORK/src/LICENSES/"*.txt "$WORK/kit/licenses/" 2>/dev/null || true
cp "$WORK/src/debian/copyright" "$WORK/kit/licenses/debian-copyright.txt" 2>/dev/null || true
cp "$WORK"/qt6-base_*.dsc "$WORK/kit/licenses/" 2>/dev/null || true
{
    echo "Qt $QT_VERSION, the qt6-base source package of Debian $VERSION_CODENAME,"
    echo "built unmodified for Windows (x86-64) with MinGW-w64 and these options:"
    printf '  %s\n' "${KIT_OPTIONS[@]}"
    echo "Its source: apt-get source qt6-base=$QT_VERSION on Debian $VERSION_CODENAME."
} >"$WORK/kit/licenses/QT-SOURCE.txt"
touch "$WORK/kit/.complete"

rm -rf "$KIT"
mv "$WORK/kit" "$KIT"
say "kit ready in $KIT"
echo "$KIT"
