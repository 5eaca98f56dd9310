# shellcheck shell=bash
# The desktop tests' harness, sourced by each of them: its parts, each named
# for what it does (the display, the program and its windows, the boxes, a
# Wayland compositor, the input method, a Wine prefix), on this core:
# - fail: a failure says what it saw;
# - wait_for: every wait is for a condition, with a limit;
# - spawn and end: every process a test starts is known by its id, and ended
#   by it when the test ends, however it ends;
# - on_exit: what a test changes outside itself is put back when it ends;
# - the window's facts (its size, its controls' places, its titles, its bold
#   captions), as the build wrote them from the program's own tables.
set -euo pipefail
HARNESS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for SECONDS COMMAND...: until COMMAND succeeds; false after SECONDS.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

HARNESS_PIDS=()
HARNESS_ON_EXIT=()

# spawn VAR COMMAND...: starts COMMAND in the background, its id in VAR; it
# is ended when the test ends, if it has not ended before.
spawn() {
    local var=$1
    shift
    "$@" &
    printf -v "$var" '%s' "$!"
    HARNESS_PIDS+=("$!")
}

# end PID: ends a process the test started, and waits for it.
end() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# on_exit COMMAND...: runs COMMAND when the test ends, however it ends; the
# last registered first, after the processes the test started have ended.
on_exit() { HARNESS_ON_EXIT+=("$(printf '%q ' "$@")"); }

# The test's status, for what runs when it ends.
HARNESS_STATUS=0
harness_exit() {
    HARNESS_STATUS=$?
    local pid i
    for pid in "${HARNESS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Each let go of in its own time, within ten seconds.
    all_ended() {
        for pid in "${HARNESS_PIDS[@]}"; do ! kill -0 "$pid" 2>/dev/null || return 1; done
    }
    wait_for 10 all_ended || for pid in "${HARNESS_PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    for pid in "${HARNESS_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    for ((i = ${#HARNESS_ON_EXIT[@]} - 1; i >= 0; i--)); do
        eval "${HARNESS_ON_EXIT[i]}" || true
    done
    exit "$HARNESS_STATUS"
}
trap harness_exit EXIT

# work_dir VAR: a folder of the test's own, VAR its path, gone when it ends.
work_dir() {
    local dir
    dir=$(mktemp -d)
    printf -v "$1" '%s' "$dir"
    on_exit rm -rf "$dir"
}

# A bare environment (a fresh chroot, a container) sets no locale at all.
# Programs started from it then take their Chinese titles and texts for
# bytes: Qt writes the window's WM_NAME as Latin-1, and X tools cannot read
# it. A desktop session always has a locale; the tests run in the same way.
if [ -z "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ]; then
    export LANG=C.UTF-8
fi

# facts PLACES_FILE: the window's facts, from the file the build wrote.
facts() {
    # shellcheck source=/dev/null
    source "$1"
    # shellcheck disable=SC2034 # for the tests
    read -r MORVATH_WIDTH MORVATH_HEIGHT <<<"$MORVATH_WINDOW_SIZE"
}

for part in display program boxes compositor input_method wine; do
    # shellcheck source=/dev/null
    source "$HARNESS/$part.sh"
done
unset part
