#!/usr/bin/env bash
# The numeric core, as built, calls nothing of Qt's: none of the symbols its
# library leaves for the linker to find is one that a Qt library exports
# (a class's member, qVersion, qEnvironmentVariableIsSet...). A Qt header
# slipped in and Qt linked to it would show here.
# usage: toolkit_free.sh STATIC_LIBRARY QT_LIBRARY...
set -euo pipefail
library=$1
shift
needed=$(nm --undefined-only "$library" | awk 'NF == 2 {print $2}' | sort -u)
exported=$(for qt in "$@"; do nm -D --defined-only "$qt" | awk '{print $NF}'; done | sed 's/@.*//' | sort -u)
[ "$(wc -l <<<"$exported")" -gt 1000 ] || { echo "FAIL: no symbols read from $*" >&2; exit 1; }
qt=$(comm -12 <(echo "$needed") <(echo "$exported"))
if [ -n "$qt" ]; then
    echo "FAIL: the numeric core needs Qt:" >&2
    c++filt <<<"$qt" >&2
    exit 1
fi
echo "$(wc -l <<<"$needed") symbols needed from outside, none of them among the $(wc -l <<<"$exported") that Qt exports"
