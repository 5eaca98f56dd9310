#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first painted frame of
# the window, and peak memory, for Morvath and for a baseline Qt Widgets
# program, in the same run on the same X server. Writes bench/RESULTS.md.
# usage: bench/run.sh [RUNS]      (installs hyperfine, Xvfb and a compiler if missing)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
runs=${1:-40}
bench="$MORVATH_ROOT/bench"
work="$bench/work"

ensure_packages "${RUN_PACKAGES[@]}" hyperfine xvfb xauth python3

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

hyperfine --shell=none --warmup 5 --runs "$runs" --export-json "$work/time.json" \
    -n baseline "env LD_PRELOAD=$probe $baseline" \
    -n morvath "env LD_PRELOAD=$probe $morvath"

# Peak resident memory (kB) of each run, to the first frame.
peak() {
    for _ in $(seq "$runs"); do
        env LD_PRELOAD="$probe" /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -1
    done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
baseline_kb=$(peak "$baseline")
morvath_kb=$(peak "$morvath")

python3 - "$work/time.json" "$baseline_kb" "$morvath_kb" "$runs" "$bench/RESULTS.md" <<'PY'
import json, platform, subprocess, sys, datetime
times, base_kb, morv_kb, runs, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
r = {x["command"]: x for x in json.load(open(times))["results"]}
b, m = r["baseline"], r["morvath"]
ms = lambda x: x * 1000
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
rows = [
    ("start to first frame, mean", f"{ms(b['mean']):.1f} ms ± {ms(b['stddev']):.1f}",
     f"{ms(m['mean']):.1f} ms ± {ms(m['stddev']):.1f}", m["mean"] / b["mean"], 1.3),
    ("start to first frame, median", f"{ms(b['median']):.1f} ms", f"{ms(m['median']):.1f} ms",
     m["median"] / b["median"], 1.3),
    ("peak resident memory, median", f"{base_kb / 1024:.1f} MiB", f"{morv_kb / 1024:.1f} MiB",
     morv_kb / base_kb, 1.25),
]
table = "| measure | baseline | Morvath | ratio | goal |\n|---|---|---|---|---|\n"
table += "".join(f"| {n} | {bv} | {mv} | {ratio:.2f}× | ≤ {goal}× |\n" for n, bv, mv, ratio, goal in rows)
print(table)
text = f"""# Start-up benchmark

Made by `bench/run.sh` on {datetime.date.today()}: {runs} runs each after 5 warm-up runs, on
Xvfb, {cpu}. Both programs are Release builds with the same Qt; a preloaded probe
(`bench/probe/`) ends each process as its first frame has been painted, so
hyperfine's run time is the time from process start to the first frame, and
`/usr/bin/time` gives the peak resident memory to that point. The baseline
(`bench/baseline/`) is the least Qt Widgets program showing a fixed 320 × 475
window with one line edit.

{table}"""
open(out, "w").write(text)
PY
echo "written: $bench/RESULTS.md"
