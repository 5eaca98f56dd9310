#!/usr/bin/env bash
# The numeric core, as built, calls nothing of Qt's: none of the symbols its
# library leaves for the linker to find is a Qt class's, namespace's or
# function's. (A Qt header slipped in and Qt linked to it would show here.)
# usage: toolkit_free.sh STATIC_LIBRARY
set -euo pipefail
qt=$(nm -C --undefined-only "$1" | grep -E '\bQ[A-Z][A-Za-z0-9]*\b|\bQt::|\bqt_' || true)
if [ -n "$qt" ]; then
    echo "FAIL: the numeric core needs Qt:" >&2
    echo "$qt" >&2
    exit 1
fi
echo "$(nm --undefined-only "$1" | grep -c ' U ') symbols needed from outside, none of them Qt's"
