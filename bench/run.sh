#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first painted frame of
# the window, and peak memory, for Morvath and for a baseline Qt Widgets
# program, in the same run on the same X server. Writes bench/RESULTS.md.
# usage: bench/run.sh [RUNS]   (installs hyperfine, Xvfb, valgrind and a compiler if missing)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
runs=${1:-40}
bench="$MORVATH_ROOT/bench"
work="$bench/work"

ensure_packages "${RUN_PACKAGES[@]}" hyperfine valgrind xvfb xauth python3

if [ -z "${MORVATH_IN_XVFB:-}" ]; then
    export MORVATH_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash "$0" "$@"
fi

release() { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release "${@:3}" >/dev/null &&
    cmake --build "$2" >/dev/null; }
release "$MORVATH_ROOT" "$work/morvath" -DBUILD_TESTING=OFF
release "$bench/baseline" "$work/baseline"
release "$bench/probe" "$work/probe"

morvath="$work/morvath/app/morvath"
baseline="$work/baseline/baseline"
probe="$work/probe/libfirstframe.so"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Rounds that alternate the two programs, so that a machine that speeds up
# or slows down during the run weighs on both alike.
rounds=5
per_round=$(((runs + rounds - 1) / rounds))
for round in $(seq "$rounds"); do
    hyperfine --shell=none --warmup 3 --runs "$per_round" --export-json "$work/time-$round.json" \
        -n baseline "env LD_PRELOAD=$probe $baseline" \
        -n morvath "env LD_PRELOAD=$probe $morvath" >/dev/null
done

# Instructions to the first frame: steady from run to run, where seconds are not.
instructions() {
    LD_PRELOAD="$probe" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 |
        awk '/Collected :/ {n = $NF} END {print n}'
}
baseline_ir=$(instructions "$baseline")
morvath_ir=$(instructions "$morvath")

# Peak resident memory (kB) of each run, to the first frame.
peak() {
    for _ in $(seq "$runs"); do
        env LD_PRELOAD="$probe" /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1
    done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
baseline_kb=$(peak "$baseline")
morvath_kb=$(peak "$morvath")

python3 - "$work" "$rounds" "$baseline_kb" "$morvath_kb" "$baseline_ir" "$morvath_ir" \
    "$bench/RESULTS.md" <<'PY'
import datetime, json, statistics, sys
work, rounds, base_kb, morv_kb, base_ir, morv_ir, out = sys.argv[1:]
times = {"baseline": [], "morvath": []}
for r in range(1, int(rounds) + 1):
    for result in json.load(open(f"{work}/time-{r}.json"))["results"]:
        times[result["command"]] += result["times"]
b, m = times["baseline"], times["morvath"]
ms = lambda x: f"{x * 1000:.1f} ms"
base_kb, morv_kb, base_ir, morv_ir = map(int, (base_kb, morv_kb, base_ir, morv_ir))
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
rows = [
    ("start to first frame, median", ms(statistics.median(b)), ms(statistics.median(m)),
     statistics.median(m) / statistics.median(b), "≤ 1.3×"),
    ("start to first frame, mean", f"{ms(statistics.mean(b))} ± {ms(statistics.stdev(b))}",
     f"{ms(statistics.mean(m))} ± {ms(statistics.stdev(m))}",
     statistics.mean(m) / statistics.mean(b), "≤ 1.3×"),
    ("peak resident memory, median", f"{base_kb / 1024:.1f} MiB", f"{morv_kb / 1024:.1f} MiB",
     morv_kb / base_kb, "≤ 1.25×"),
    ("instructions to first frame (callgrind)", f"{base_ir / 1e6:.1f} M", f"{morv_ir / 1e6:.1f} M",
     morv_ir / base_ir, ""),
]
table = "| measure | baseline | Morvath | ratio | goal |\n|---|---|---|---|---|\n"
table += "".join(f"| {n} | {bv} | {mv} | {ratio:.2f}× | {goal} |\n" for n, bv, mv, ratio, goal in rows)
print(table)
open(out, "w").write(f"""# Start-up benchmark

Made by `bench/run.sh` on {datetime.date.today()} on Xvfb, {cpu}: {len(b)} runs of each
program in {rounds} alternating rounds after warm-up runs. Both programs are Release builds
with the same Qt. A preloaded probe (`bench/probe/`) ends each process once its
first frame has been painted, so hyperfine's run time is the time from process
start to the first frame, `/usr/bin/time` gives the peak resident memory to
that point (median of the runs), and callgrind counts the instructions. The
baseline (`bench/baseline/`) is the least Qt Widgets program showing a fixed
320 × 475 window with one line edit. Seconds on a shared virtual machine vary
from run to run; the instruction count does not.

{table}""")
PY
echo "written: $bench/RESULTS.md"
