#!/usr/bin/env bash
# Byte-for-byte check of the number texts against an earlier commit's:
# FormatSingle on every float (with all-floats), FormatDouble and ReadNumber
# on millions of doubles and generated texts.
# usage: bench/format_check/check.sh [COMMIT] [DOUBLES] [all-floats]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
commit=${1:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/old/morvath"
git -C "$root" show "$commit:levels/include/morvath/levels.h" >"$work/old/morvath/levels.h"
for file in $(git -C "$root" ls-tree --name-only "$commit" levels/ | grep '\.cpp$'); do
    git -C "$root" show "$commit:$file" >"$work/old-$(basename "$file")"
done
flags=(-std=c++20 -O2 -ffp-contract=off)
for source in "$work"/old-*.cpp; do
    g++ "${flags[@]}" -Dmorvath=morvath_old -I"$work/old" -c "$source" -o "${source%.cpp}.o"
done
g++ "${flags[@]}" -pthread -I"$root/levels/include" "$here/check.cpp" "$root"/levels/*.cpp \
    "$work"/*.o -o "$work/check"
"$work/check" "${@:2}"
