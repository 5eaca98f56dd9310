#!/usr/bin/env bash
# Makes the .deb from a built tree, checks its control fields and contents,
# validates the desktop entry and metainfo it installs, and starts the
# packaged program on a real display until its window shows.
# usage: package_test.sh BUILD_DIR WORK_DIR APP_ID FIRST_FRAME_PROBE PLACES_FILE VERSION
source "$(dirname "${BASH_SOURCE[0]}")/harness/harness.sh"
build=$1
work=$2
id=$3
probe=$4
places=$5
version=$6
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = morvath ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ -n "$(field Section)" ] || fail "no Section"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-arphic-gbsn00lp qt6-translations-l10n; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', not qt6-wayland"

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/morvath \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "usr/share/icons/hicolor/16x16/apps/$id.png" \
    "usr/share/icons/hicolor/48x48/apps/$id.png" \
    "usr/share/icons/hicolor/256x256/apps/$id.png" \
    usr/lib/morvath/plugins/wayland-decoration-client/libmorvath_frame.so; do
    [ -f "$work/root/$file" ] || fail "the package lacks /$file"
done
[ -x "$work/root/usr/bin/morvath" ] || fail "/usr/bin/morvath is not executable"
grep -qx "Icon=$id" "$work/root/usr/share/applications/$id.desktop" || fail "desktop Icon is not $id"

desktop-file-validate "$work/root/usr/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml"

# Offscreen: the probe ends the program with status 0 once its window has
# painted its first frame; anything else (a crash, a hang) fails here.
QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    timeout 60 "$work/root/usr/bin/morvath" || fail "the packaged program showed no window offscreen"
echo "the packaged program painted its window offscreen"
# And on a real display.
bash "$here/real_display.sh" "$work/root/usr/bin/morvath" "$work/screenshots" "$places"
echo "package checked"
