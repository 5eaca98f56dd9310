#!/usr/bin/env bash
# A megabyte pasted into a focused price box, then ten seconds of nothing:
# the program's share of a core over those seconds (from /proc), and its
# resident memory with the box empty and with the text in it. Prints
# "CPU_PERCENT EMPTY_KB PASTED_KB".
# usage: idle_paste.sh PLACES_FILE PROCESS_NAME COMMAND...   (on an X display)
source "$(dirname "${BASH_SOURCE[0]}")/../tests/harness/harness.sh"
facts "$1"
name=$2
shift 2

# Only the process this started ends: under Wine too, the program runs in
# the process that wine was started as, under the program's name.
spawn pid "$@" >/dev/null 2>&1
shown 60
named() { [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]; }
wait_for 10 named || fail "process $pid is $(cat "/proc/$pid/comm" 2>/dev/null), not $name"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
# Quiet: its ticks no longer move over a second.
quiet() {
    local before
    before=$(ticks)
    sleep 1
    [ "$(ticks)" = "$before" ]
}

click "$id" Text1
wait_for 30 quiet || true
empty=$(rss)
head -c 1048576 /dev/zero | tr '\0' '7' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+v
# The paste is in once the box has been drawn with it and nothing moves (a
# cursor that keeps blinking keeps it moving: then twenty seconds on).
wait_for 20 quiet || true
first=$(ticks)
sleep 10
last=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((last - first)) -v hz="$hz" -v e="$empty" -v p="$(rss)" \
    'BEGIN {printf "%.2f %d %d\n", 100 * t / hz / 10, e, p}'
