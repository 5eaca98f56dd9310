#!/usr/bin/python3
"""Writes bench/RESULTS.md from what bench/run.sh measured.
usage: report.py RESULTS_DIR ROUNDS OUT_FILE"""
import datetime
import json
import pathlib
import platform
import random
import statistics
import sys

results, rounds, out = pathlib.Path(sys.argv[1]), int(sys.argv[2]), pathlib.Path(sys.argv[3])


def read(name):
    return (results / name).read_text().split()


times = {"baseline": [], "floor": [], "morvath": []}
for r in range(1, rounds + 1):
    for result in json.loads((results / f"time-{r}.json").read_text())["results"]:
        times[result["command"]] += result["times"]
median = {name: statistics.median(values) for name, values in times.items()}
peak = {name: int(read(f"peak-{name}")[0]) for name in times}
ir = {(name, loc): int(read(f"ir-{name}-{loc}")[0]) for name in times for loc in ("C", "zh_CN")}
wine = {name: statistics.median(map(float, read(f"wine-{name}"))) for name in ("baseline", "morvath")}
idle = {where: read(f"idle-{where}") for where in ("linux", "wine")}

ms = lambda s: f"{s * 1000:.1f} ms"
mb = lambda kb: f"{kb / 1024:.1f} MiB"
mi = lambda n: f"{n / 1e6:.2f} M"
rows = []


def row(measure, floor, morvath, ratio, goal, met):
    rows.append(f"| {measure} | {floor} | {morvath} | {ratio} | {goal} | {'yes' if met else 'no'} |")


for loc in ("C", "zh_CN"):
    r = ir["morvath", loc] / ir["floor", loc]
    row(f"instructions to first frame, {loc}: against the plain-Qt window", mi(ir["floor", loc]),
        mi(ir["morvath", loc]), f"{r:.3f}×", "≤ 1.03×", r <= 1.03)
r = ir["morvath", "zh_CN"] / ir["morvath", "C"]
row("instructions to first frame: zh_CN against C", mi(ir["morvath", "C"]), mi(ir["morvath", "zh_CN"]),
    f"{r:.3f}×", "≤ 1.02×", r <= 1.02)
for loc in ("C", "zh_CN"):
    r = ir["morvath", loc] / ir["baseline", loc]
    row(f"instructions to first frame, {loc}: against the bare window", mi(ir["baseline", loc]),
        mi(ir["morvath", loc]), f"{r:.2f}×", "reported", True)
# Reported, as no goal can be set against it: the bare window has none of
# the window's controls, and the plain-Qt window with the same controls is
# the floor that time is judged against.
r = median["morvath"] / median["baseline"]
row("time to first frame, median: against the bare window", ms(median["baseline"]), ms(median["morvath"]),
    f"{r:.2f}×", "reported", True)
r = median["morvath"] / median["floor"]
row("time to first frame, median: against the plain-Qt window", ms(median["floor"]), ms(median["morvath"]),
    f"{r:.2f}×", "reported", True)
r = peak["morvath"] / peak["baseline"]
row("peak resident memory to first frame: against the bare window", mb(peak["baseline"]),
    mb(peak["morvath"]), f"{r:.2f}×", "≤ 1.15×", r <= 1.15)
r = wine["morvath"] / wine["baseline"]
row("Morvath.exe under Wine, start to mapped window, median: against the bare window",
    f"{wine['baseline']:.3f} s", f"{wine['morvath']:.3f} s", f"{r:.2f}×", "≤ 1.05×", r <= 1.05)
if (results / "wine-earlier").exists():
    name = (results / "wine-earlier-name").read_text().strip()
    # The means: both programs' starts fall into the same two clusters a
    # few hundredths apart, between which a median jumps.
    before = list(map(float, read("wine-earlier")))
    after = list(map(float, read("wine-current")))
    r = statistics.mean(after) / statistics.mean(before)
    # How far the ratio itself can be trusted: a bootstrap over the pairs,
    # seeded so that the same starts give the same interval.
    draw = random.Random(1)
    ratios = []
    for _ in range(2000):
        pairs = [draw.randrange(len(before)) for _ in before]
        ratios.append(statistics.mean(after[i] for i in pairs) / statistics.mean(before[i] for i in pairs))
    ratios.sort()
    low, high = ratios[50], ratios[1949]
    row(f"Morvath.exe under Wine, start to mapped window, mean: against the earlier {name}",
        f"{statistics.mean(before):.3f} s", f"{statistics.mean(after):.3f} s",
        f"{r:.3f}× (95 %: {low:.3f}–{high:.3f})", "≤ 1.02×", r <= 1.02)
for where, label in (("linux", "Linux (Xvfb)"), ("wine", "Wine")):
    cpu, empty, pasted = float(idle[where][0]), int(idle[where][1]), int(idle[where][2])
    row(f"1 MB pasted into a focused box, {label}: CPU over 10 s idle", "", f"{cpu:.2f} %", "",
        "< 1 %", cpu < 1)
    # Reported: Qt's line edit lays out the whole text and keeps an undo
    # step a character, and no price is a megabyte; what matters of such a
    # paste is that the box then idles, above.
    row(f"1 MB pasted into a focused box, {label}: resident memory", mb(empty), mb(pasted),
        f"+{(pasted - empty) / 1024:.1f} MiB", "reported", True)

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
faces = (results / "faces").read_text().strip() if (results / "faces").exists() else "?"
table = "| measure | floor | Morvath | ratio | goal | met |\n|---|---|---|---|---|---|\n" + "\n".join(rows)
print(table)
os_release = dict(line.rstrip().split("=", 1) for line in open("/etc/os-release") if "=" in line)
system = os_release.get("PRETTY_NAME", "?").strip('"')
earlier_note = ("; 100 pairs of starts under Wine of this Morvath.exe and the earlier one, each "
                "from its own folder, Wine kept running" if (results / "wine-earlier").exists() else "")
out.write_text(f"""# Benchmark results

Made by `bench/run.sh` on {datetime.date.today()}: {system}, {platform.system()} {platform.release()},
{cpu}, {faces} font faces installed; Xvfb for the windows, the offscreen platform for
callgrind. {len(times['morvath'])} timed starts of each program in {rounds} alternating rounds,
10 alternating starts of each under Wine{earlier_note}. The floor column is the program the
row names: the bare window (`baseline/`), the same window in plain Qt (`floor/`) or the
earlier Morvath.exe; for the pasted megabyte, the box empty. How each is measured:
`bench/README.md`.

{table}
""")
