#!/usr/bin/env python3
"""Ratios of the drawing library's rows to their OpenCV or baseline partners, measured in one run.

usage: ratios.py results.json [--spread] [--guard [--rerun-filter FILE]]

Reads Google Benchmark JSON (any number of repetitions), takes each row's median time per
operation (real time of one iteration / counter "ops") and prints a markdown table: ours, the
partner, the ratio, the target and the lit (or area) counts of both sides. --spread adds the
lowest and highest ratio of one repetition of ours to the same repetition of the partner.

With --guard it exits with status 1 when a row's ratio is more than GUARD_FACTOR times the ratio
recorded for it from a real run, so that a row three times slower than it was fails, whatever its
target. A row with no recorded ratio is shown and not guarded. --rerun-filter writes a benchmark
filter naming both sides of every failed row, for run-guard.sh to measure them once more: load
that came and went passes the second time, a real slow-down does not. Only ratios within the run
count, never absolute times.
"""
import json
import re
import statistics
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
GUARD_FACTOR = 2.5

# (row, ours, partner, target ratio or None, ratio recorded from a real run: the median of five
# interleaved runs on a shared 15-core machine with other builds going on). The guard measures
# the build CI makes (RelWithDebInfo, -O2), so the ratios are recorded from that build; the table
# of bench/README.md comes from a Release (-O3) build, where several rows differ.
ROWS = [
    ("1-px lines inside", "Ours_Lines/in_t1", "OpenCV_Lines/in_t1_LINE_8", 0.7, 0.56),
    ("3-px lines inside", "Ours_Lines/in_t3", "OpenCV_Lines/in_t3_LINE_8", 1.0, 0.43),
    ("1-px lines far outside", "Ours_Lines/far_t1", "OpenCV_Lines/far_t1_LINE_8", 0.7, 0.46),
    ("3-px lines far outside", "Ours_Lines/far_t3", "OpenCV_Lines/far_t3_LINE_8", 1.0, 0.0079),
    ("1-px lines crossing", "Ours_Lines/farx_t1", "OpenCV_Lines/farx_t1_LINE_8", 0.7, 0.63),
    ("3-px lines crossing", "Ours_Lines/farx_t3", "OpenCV_Lines/farx_t3_LINE_8", 1.0, 0.042),
    ("clear 640x480 / OpenCV", "Ours_Clear_cleardevice/480", "OpenCV_Clear_setTo/480", 1.0, 0.39),
    ("clear 640x480 / memset", "Ours_Clear_cleardevice/480", "Baseline_Clear_memset/480", 1.5, 1),
    ("clear 640x350 / memset", "Ours_Clear_cleardevice/350", "Baseline_Clear_memset/350", 1.5, 1.1),
    ("filled rectangles", "Ours_Rects_filled", "OpenCV_Rects/filled", 0.7, 0.33),
    ("filled rectangles / memset", "Ours_Rects_filled", "Baseline_Rects_memset", 1.5, 1.2),
    ("outlined rectangles", "Ours_Rects_outline_t1", "OpenCV_Rects/outline_t1", 0.7, 0.19),
    ("circles", "Ours_Circles", "OpenCV_Circles", 1.0, 0.72),
    ("filled ellipses (with outline)", "Ours_FilledEllipses", "OpenCV_FilledEllipses", 1.0, 0.3),
    ("arcs", "Ours_EllipseArcs", "OpenCV_EllipseArcs", 1.0, 0.94),
    ("filled triangles (with outline)", "Ours_Triangles_fillpoly", "OpenCV_Triangles_fillConvexPoly", 1.0, 0.8),
    ("floodfill, empty screen", "Ours_FloodFill_empty", "OpenCV_FloodFill_empty/4", 0.7, 0.082),
    ("floodfill, maze", "Ours_FloodFill_maze", "OpenCV_FloodFill_maze/4", 0.7, 0.44),
    ("putpixel", "Ours_PutPixel_putpixel", "OpenCV_PutPixel_at", 1.0, 2.2),
    ("getpixel / plain call", "Ours_GetPixel_getpixel", "Baseline_GetPixel_call", None, 1),
    ("Rc4, demonstration square", "Ours_SeedFill/region:0", "OpenCV_SeedFill/region:0", 3.0, 3.0),
    ("Rc8, demonstration squares", "Ours_SeedFill/region:1", "OpenCV_SeedFill/region:1", 3.0, 6.2),
    ("Fuse, demonstration figure", "Ours_SeedFill/region:2", "OpenCV_SeedFill/region:2", None, 2.5),
    ("Rc4, full screen", "Ours_SeedFill/region:3", "OpenCV_SeedFill/region:3", 3.0, 22),
    ("Rc8, full screen", "Ours_SeedFill/region:4", "OpenCV_SeedFill/region:4", 3.0, 22),
    ("Fuse, full screen", "Ours_SeedFill/region:5", "OpenCV_SeedFill/region:5", None, 12),
    ("Rc4, demonstration square / plain array", "Ours_SeedFill/region:0", "Baseline_SeedFill_array/region:0", 1.1, 1.3),
    ("Rc8, demonstration squares / plain array", "Ours_SeedFill/region:1", "Baseline_SeedFill_array/region:1", 1.1, 0.85),
    ("Fuse, demonstration figure / plain array", "Ours_SeedFill/region:2", "Baseline_SeedFill_array/region:2", 1.1, 0.85),
    ("Rc4, full screen / plain array", "Ours_SeedFill/region:3", "Baseline_SeedFill_array/region:3", 1.1, 1.4),
    ("Rc8, full screen / plain array", "Ours_SeedFill/region:4", "Baseline_SeedFill_array/region:4", 1.1, 0.86),
    ("Fuse, full screen / plain array", "Ours_SeedFill/region:5", "Baseline_SeedFill_array/region:5", 1.1, 0.82),
    ("cartoon frame (Kadr) / memset", "Ours_Cartoon_Kadr", "Baseline_Clear_memset/350", 20.0, 29),
    ("surfview redraw / memset", "Ours_Surfview_rotor", "Baseline_Clear_memset/350", 10.0, 16),
    ("present 640x480 / memcpy", "Ours_Present_expand/480", "Baseline_Memcpy_argb/480", 1.5, 0.90),
    ("present 640x350 / memcpy", "Ours_Present_expand/350", "Baseline_Memcpy_argb/350", 1.5, 1.21),
]


def fmt(ns):
    if ns < 1e3:
        return f"{ns:.3g} ns" if ns < 10 else f"{ns:.1f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns / 1e6:.2f} ms"


def load(path):
    runs = {}
    with open(path) as f:
        data = json.load(f)
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        ops = b.get("ops", 1.0) or 1.0
        r = runs.setdefault(b["run_name"], {"t": [], "by_repetition": {}, "extra": b})
        r["t"].append(b["real_time"] * TO_NS[b["time_unit"]] / ops)
        r["by_repetition"][b.get("repetition_index", len(r["t"]) - 1)] = r["t"][-1]
    return runs


def count(run):
    e = run["extra"]
    if "area" in e:
        return f"area {int(e['area'])}"
    if "lit" in e:
        return f"lit {int(e['lit'])}"
    return "-"


def spread(ours, partner):
    """The lowest and highest ratio of one repetition to the same repetition of the partner."""
    shared = sorted(set(ours["by_repetition"]) & set(partner["by_repetition"]))
    ratios = [ours["by_repetition"][i] / partner["by_repetition"][i] for i in shared]
    return f"{min(ratios):.2f}-{max(ratios):.2f}x" if ratios else "-"


def option_value(argv, name):
    return argv[argv.index(name) + 1] if name in argv and argv.index(name) + 1 < len(argv) else None


def main(argv):
    rerun_filter = option_value(argv, "--rerun-filter")
    paths = [a for a in argv if not a.startswith("--") and a != rerun_filter]
    guard = "--guard" in argv
    with_spread = "--spread" in argv
    if len(paths) != 1:
        print(__doc__)
        return 2
    runs = load(paths[0])
    failed = []
    failed_names = set()
    guarded = shown = 0
    if with_spread:
        print("| row | ours | partner | ratio | spread | target | met | ours drew | partner drew |")
        print("|---|---:|---:|---:|---:|---:|:---:|---:|---:|")
    else:
        print("| row | ours | partner | ratio | target | met | ours drew | partner drew |")
        print("|---|---:|---:|---:|---:|:---:|---:|---:|")
    for name, ours, partner, target, recorded in ROWS:
        if ours not in runs or partner not in runs:
            print(f"| {name} | not run | | | | | | |{' |' if with_spread else ''}")
            continue
        shown += 1
        a = statistics.median(runs[ours]["t"])
        b = statistics.median(runs[partner]["t"])
        ratio = a / b
        met = "-" if target is None else ("yes" if ratio <= target else "no")
        shown_target = "-" if target is None else f"{target:g}x"
        shown_spread = f" {spread(runs[ours], runs[partner])} |" if with_spread else ""
        print(f"| {name} | {fmt(a)} | {fmt(b)} ({partner}) | {ratio:.2f}x |{shown_spread} {shown_target} | {met} "
              f"| {count(runs[ours])} | {count(runs[partner])} |")
        if recorded is None:
            continue
        guarded += 1
        if ratio > GUARD_FACTOR * recorded:
            failed.append(f"{name}: {ratio:.3g}x, more than {GUARD_FACTOR:g} x the {recorded:g}x recorded")
            failed_names.update((ours, partner))
    if guard:
        for f in failed:
            print(f"REGRESSION {f}", file=sys.stderr)
        print(f"guard: {guarded - len(failed)} rows within {GUARD_FACTOR:g}x of their recorded ratio, "
              f"{len(failed)} beyond, {shown - guarded} not guarded", file=sys.stderr)
        if rerun_filter:
            with open(rerun_filter, "w") as f:
                f.write("^(" + "|".join(re.escape(n) for n in sorted(failed_names)) + ")$" if failed else "")
        return 1 if failed else 0
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
