#!/usr/bin/env bash
# Start-up and idle benchmark; writes bench/RESULTS.md (see bench/README.md).
# Morvath against two floors in one run on one Xvfb server: the bare window
# (baseline/) and the same window in plain Qt (floor/); instructions to the
# first frame under C and zh_CN; a megabyte pasted into a focused box; and
# Morvath.exe under Wine against the bare window built with the same kit.
# usage: bench/run.sh [RUNS]   (installs what it needs; the Wine leg needs
#        the Qt kit, which scripts/windows-kit.sh builds or reuses)
# MORVATH_BENCH_EARLIER=ZIP_OR_FOLDER: an earlier Morvath.exe (its zip, or
# its unpacked folder), timed under Wine in the same run as this one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
runs=${1:-40}
bench="$MORVATH_ROOT/bench"
work="$bench/work"

ensure_packages "${RUN_PACKAGES[@]}" hyperfine time valgrind xvfb xauth x11-utils xdotool xclip \
    imagemagick python3 locales gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix wine wine64
ensure_locale zh_CN.UTF-8

source "$MORVATH_ROOT/tests/harness/harness.sh"
in_xvfb "$@"

release() { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release "${@:3}" >/dev/null &&
    cmake --build "$2" >/dev/null; }
release "$MORVATH_ROOT" "$work/morvath" -DBUILD_TESTING=OFF
release "$bench/baseline" "$work/baseline"
release "$bench/floor" "$work/floor"
release "$bench/probe" "$work/probe"

morvath="$work/morvath/app/morvath"
facts "$work/morvath/generated/places.sh"
baseline="$work/baseline/baseline"
floor="$work/floor/floor"
probe="$work/probe/libfirstframe.so"
entropy="$work/probe/libfixedentropy.so"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
results="$work/results"
rm -rf "$results"
mkdir -p "$results"
fc-list | wc -l >"$results/faces"

echo "== time to the first frame: hyperfine, alternating rounds"
# Rounds that alternate the programs, so that a machine that speeds up or
# slows down during the run weighs on all alike.
rounds=5
per_round=$(((runs + rounds - 1) / rounds))
for round in $(seq "$rounds"); do
    hyperfine --shell=none --warmup 3 --runs "$per_round" --export-json "$results/time-$round.json" \
        -n baseline "env LD_PRELOAD=$probe $baseline" \
        -n floor "env LD_PRELOAD=$probe $floor" \
        -n morvath "env LD_PRELOAD=$probe $morvath" >/dev/null
done

echo "== peak resident memory to the first frame"
peak() {
    for _ in $(seq "$runs"); do
        env LD_PRELOAD="$probe" /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1
    done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
for program in baseline floor morvath; do
    peak "${!program}" >"$results/peak-$program"
done

echo "== instructions to the first frame: callgrind, offscreen, fixed entropy"
instructions() {
    LANG=$2 LC_ALL=$2 QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe:$entropy" \
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 |
        awk '/Collected :/ {n = $NF} END {print n}'
}
for locale in C zh_CN.UTF-8; do
    for program in baseline floor morvath; do
        instructions "${!program}" "$locale" >"$results/ir-$program-${locale%%.*}"
    done
done

echo "== a megabyte pasted into a focused box, then ten seconds idle"
bash "$bench/idle_paste.sh" "$work/morvath/generated/places.sh" morvath "$morvath" \
    >"$results/idle-linux"

echo "== Morvath.exe under Wine"
kit=$(bash "$MORVATH_ROOT/scripts/windows-kit.sh" | tail -1)
cross() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$MORVATH_ROOT/cmake/mingw-w64-x86_64.cmake" "${@:3}" >/dev/null &&
        cmake --build "$2" >/dev/null
}
cross "$MORVATH_ROOT" "$work/windows" -DBUILD_TESTING=OFF
cross "$bench/baseline" "$work/windows-baseline"
# Both programs in one folder, with the DLLs and plugins they load.
cp "$work/windows-baseline/baseline.exe" "$work/windows/"
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -d "$WINEPREFIX" ] || timeout 300 wineboot -i >/dev/null 2>&1
timeout 60 wineserver -w
# Seconds from the process's start to its window on screen.
to_window() {
    local title=$1 exe=$2 start pid
    start=$(date +%s.%N)
    (cd "$work/windows" && exec wine "$exe") >/dev/null 2>&1 &
    pid=$!
    mapped() { [ -n "$(titled "$title")" ]; }
    wait_for 60 mapped || fail "$exe showed no window"
    awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.4f\n", e - s}'
    kill "$pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# An earlier Morvath.exe, in a folder of its own beside this one.
earlier=${MORVATH_BENCH_EARLIER:-}
if [ -n "$earlier" ]; then
    rm -rf "$work/windows-earlier"
    if [ -d "$earlier" ]; then
        cp -a "$earlier" "$work/windows-earlier"
    else
        mkdir -p "$work/windows-earlier"
        (cd "$work/windows-earlier" && cmake -E tar xf "$(realpath "$earlier")")
        # The zip holds one folder, Morvath/.
        mv "$work/windows-earlier/Morvath" "$work/windows-earlier.tmp"
        rm -rf "$work/windows-earlier" && mv "$work/windows-earlier.tmp" "$work/windows-earlier"
    fi
    # This one as it ships too (installed and stripped, as in the zip), so
    # that both load the same kind of files.
    rm -rf "$work/windows-current"
    cmake --install "$work/windows" --prefix "$work/windows-current" --strip >/dev/null
fi
to_window Baseline baseline.exe >/dev/null # Wine's first start is its slowest
to_window "$MORVATH_TITLE" Morvath.exe >/dev/null
: >"$results/wine-baseline"
: >"$results/wine-morvath"
for _ in $(seq 10); do
    to_window Baseline baseline.exe >>"$results/wine-baseline"
    to_window "$MORVATH_TITLE" Morvath.exe >>"$results/wine-morvath"
done
if [ -n "$earlier" ]; then
    basename "$earlier" >"$results/wine-earlier-name"
    : >"$results/wine-earlier"
    : >"$results/wine-current"
    # folder_window DIR: seconds to the window of DIR/Morvath.exe, with the
    # DLLs of its own folder. Wine's server and desktop keep running between
    # starts, so that only the program's own start is timed: a fresh Wine
    # would add a second of its own, and its noise.
    folder_window() {
        local start pid
        start=$(date +%s.%N)
        (cd "$1" && exec wine Morvath.exe) >/dev/null 2>&1 &
        pid=$!
        mapped() { [ -n "$(titled "$MORVATH_TITLE")" ]; }
        # Looked for every hundredth of a second: the starts differ by little.
        until mapped; do
            kill -0 "$pid" 2>/dev/null || fail "$1/Morvath.exe ended before its window showed"
            sleep 0.01
        done
        awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN {printf "%.4f\n", e - s}'
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null || true
        unmapped() { ! mapped; }
        wait_for 30 unmapped || fail "$1/Morvath.exe did not end"
    }
    # A console program waiting for input keeps Wine's server and, once a
    # window has shown, its desktop.
    sleep infinity | wine cmd >/dev/null 2>&1 &
    keeper=$!
    folder_window "$work/windows-earlier" >/dev/null
    folder_window "$work/windows-current" >/dev/null
    # A hundred pairs, the earlier one first in every other pair: whichever
    # starts second in a pair starts on a desktop still busy with the first
    # one's ending. The spread of one start is several percent, hence so many.
    for pair in $(seq 100); do
        if [ $((pair % 2)) = 1 ]; then
            folder_window "$work/windows-earlier" >>"$results/wine-earlier"
            folder_window "$work/windows-current" >>"$results/wine-current"
        else
            folder_window "$work/windows-current" >>"$results/wine-current"
            folder_window "$work/windows-earlier" >>"$results/wine-earlier"
        fi
    done
    kill "$keeper" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
fi
bash "$bench/idle_paste.sh" "$work/windows/generated/places.sh" Morvath.exe \
    bash -c "cd '$work/windows' && exec wine Morvath.exe" >"$results/idle-wine"
wineserver -k 2>/dev/null || true

/usr/bin/python3 "$bench/report.py" "$results" "$rounds" "$bench/RESULTS.md"
echo "written: $bench/RESULTS.md"
