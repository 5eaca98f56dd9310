#!/usr/bin/env bash
# Where the Windows kit's Qt source comes from once Debian's live pool has
# dropped the pinned files, shown on a simulated archive served on loopback:
# the pinned .dsc and the file it names gone from the pool (a newer revision
# in their place), a mirror serving them altered, and the files still at a
# second root (as snapshot.debian.org keeps them). Then the files kept from
# that fetch serve a fetch with no network at all; and with nothing anywhere,
# the fetch fails and writes nothing.
# usage: kit_source_test.sh FETCH_DEBIAN_PY
set -euo pipefail
fetcher=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sha() { sha256sum "$1" | cut -d' ' -f1; }

# A source package of one tarball, pinned by the .dsc's hash.
pool=pool/main/q/qt6-base
mkdir -p "$work/package"
head -c 100000 /dev/urandom >"$work/package/qt6-base_6.4.2.orig.tar.xz"
tarball_sha=$(sha "$work/package/qt6-base_6.4.2.orig.tar.xz")
cat >"$work/package/qt6-base_6.4.2+dfsg-10.dsc" <<EOS
Format: 3.0 (quilt)
Source: qt6-base
Checksums-Sha256:
 $tarball_sha 100000 qt6-base_6.4.2.orig.tar.xz
EOS
dsc_sha=$(sha "$work/package/qt6-base_6.4.2+dfsg-10.dsc")

# live: the pool after a point release, the pinned files gone. altered: a
# mirror serving other bytes under the pinned names. snapshot: the pinned
# files as they were.
www="$work/www"
mkdir -p "$www/live/$pool" "$www/altered/$pool" "$www/snapshot/$pool"
cp "$work/package/"* "$www/snapshot/$pool/"
echo "a newer revision" >"$www/live/$pool/qt6-base_6.4.2+dfsg-10+deb12u1.dsc"
for file in "$work/package/"*; do
    echo "not the pinned bytes" >"$www/altered/$pool/$(basename "$file")"
done

# Unbuffered, so that the port it prints reaches the log at once.
/usr/bin/python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$www" >"$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port=$(grep -o 'port [0-9]*' "$work/server.log" | grep -o '[0-9]*' || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || fail "the simulated archive did not start"
url="http://127.0.0.1:$port"

fetch() { /usr/bin/python3 "$fetcher" "$@" "$pool" qt6-base_6.4.2+dfsg-10.dsc "$dsc_sha" "$work/out"; }
same_files() {
    local file
    for file in "$work/package/"*; do
        cmp -s "$file" "$work/out/$(basename "$file")" || return 1
    done
}

# 1. Gone from the pool, altered on a mirror: fetched from the second root,
#    every file by its hash, and kept.
MORVATH_DEBIAN_MIRRORS="$url/live $url/altered" fetch --store "$work/store" --root "$url/snapshot" \
    2>"$work/fetch1.log" || { cat "$work/fetch1.log" >&2; fail "the pinned files were not fetched from the second root"; }
same_files || fail "what was fetched is not the pinned files"
grep -q "$url/snapshot/$pool/qt6-base_6.4.2.orig.tar.xz" "$work/fetch1.log" ||
    fail "the tarball did not come from the second root: $(cat "$work/fetch1.log")"
[ -f "$work/store/$dsc_sha" ] && [ -f "$work/store/$tarball_sha" ] || fail "the fetched files were not kept"
echo "pinned files gone from the pool and altered on a mirror: fetched from the second root, checked, kept"

# 2. No network at all: from the files kept.
rm -rf "$work/out"
kill "$server"
wait "$server" 2>/dev/null || true
server=
MORVATH_DEBIAN_MIRRORS="$url/live" fetch --store "$work/store" 2>"$work/fetch2.log" ||
    { cat "$work/fetch2.log" >&2; fail "the kept files did not serve"; }
same_files || fail "the kept files are not the pinned files"
echo "no network: the kept files serve"

# 3. A kept file altered, and nothing else anywhere: the fetch fails and
#    writes nothing out.
rm -rf "$work/out"
echo "altered" >"$work/store/$tarball_sha"
if MORVATH_DEBIAN_MIRRORS="$url/live" fetch --store "$work/store" 2>"$work/fetch3.log"; then
    fail "a fetch with no good copy anywhere succeeded"
fi
grep -q "could not fetch qt6-base_6.4.2.orig.tar.xz" "$work/fetch3.log" ||
    fail "the failure does not name the file: $(cat "$work/fetch3.log")"
[ ! -e "$work/out" ] || fail "a failed fetch wrote $(ls "$work/out")"
echo "no good copy anywhere: the fetch fails and writes nothing"
