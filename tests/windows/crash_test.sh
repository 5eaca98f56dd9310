#!/usr/bin/env bash
# A program that crashes under Wine ends with the access violation's status
# (0xC0000005, whose low byte, 5, is what a Linux parent sees): a crash is a
# failure, not a hang in Wine's debugger; and nothing else, such as Wine
# failing to start the program (0xC0000135, 53), passes for one.
# usage: crash_test.sh QT_KIT CRASHING_EXE
source "$(dirname "${BASH_SOURCE[0]}")/../harness/harness.sh"
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
status=0
bash "$here/wine-run.sh" "$1" "$2" || status=$?
[ "$status" = 5 ] || fail "the crash ended with status $status, not 5 (an access violation)"
echo "the crash ended the program with status 5 (an access violation)"
