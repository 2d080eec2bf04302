#!/usr/bin/env python3
"""Ratios of the drawing library's rows to their partners (OpenCV, Cairo, pixman or a baseline),
measured in one run.

usage: ratios.py results.json                     the table of one run
       ratios.py results.json --guard [--rerun-filter FILE]
       ratios.py --runs run1.json run2.json ...    the ratios of several runs side by side
       ratios.py --record run1.json run2.json ...  recorded ratios from several runs

Reads Google Benchmark JSON (any number of repetitions), takes each row's median time per
operation (real time of one iteration / counter "ops") and prints a markdown table: ours, the
partner, the ratio, its spread (the lowest and highest ratio of one repetition of ours to the
same repetition of the partner), the target, whether it is met and the lit (or area) counts of
both sides. A line above the table names the run: its date, the build type, the repetitions,
whether they were interleaved, the machine and its load average when the run began, so that a
table pasted into bench/README.md says where it came from. --spread is accepted and changes
nothing (the spread is always shown).

With --guard it exits with status 1 when a row's ratio is more than GUARD_FACTOR times the ratio
recorded for it in RECORDED, so that a row three times slower than it was fails, whatever its
target. A row with no recorded ratio is shown and not guarded. --rerun-filter writes a benchmark
filter naming both sides of every failed row, for run-guard.sh to measure them once more: load
that came and went passes the second time, a real slow-down does not. Only ratios within the run
count, never absolute times.

--runs names each run on a line of its own (run A, run B, ...) and prints one table of each row's
ratio and spread in each run, its target and whether every run met it.

--record prints RECORDED anew: each row's median over the runs given of its ratio in each run,
with the lowest and highest of them in a comment, to paste over RECORDED below.
"""
import json
import re
import statistics
import sys

TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
GUARD_FACTOR = 2.5

# (row, ours, partner, target ratio or None). A row compares equal work: the `drew` columns show
# the pixels both sides set, and bench/shape_pixels the pixels of one shape where many of them
# cover the whole screen. OpenCV's thickness-3 line sets 1.8-1.95 times the pixels of our 3-px
# line, Cairo's width-3 line 1.12-1.16 times, so our 3-px lines take their target against Cairo;
# the OpenCV rows stay, marked, without one. Rows without a target are for information.
ROWS = [
    ("1-px lines inside", "Ours_Lines/in_t1", "OpenCV_Lines/in_t1_LINE_8", 0.7),
    ("1-px lines inside / Cairo", "Ours_Lines/in_t1", "Cairo_Lines/in_t1", None),
    ("3-px lines inside / Cairo", "Ours_Lines/in_t3", "Cairo_Lines/in_t3", 1.0),
    ("3-px lines inside / OpenCV (unequal work)", "Ours_Lines/in_t3", "OpenCV_Lines/in_t3_LINE_8", None),
    ("1-px lines far outside", "Ours_Lines/far_t1", "OpenCV_Lines/far_t1_LINE_8", 0.7),
    ("1-px lines far outside / Cairo", "Ours_Lines/far_t1", "Cairo_Lines/far_t1", None),
    ("3-px lines far outside / Cairo", "Ours_Lines/far_t3", "Cairo_Lines/far_t3", 1.0),
    ("3-px lines far outside / OpenCV (unequal work)", "Ours_Lines/far_t3", "OpenCV_Lines/far_t3_LINE_8", None),
    ("1-px lines crossing", "Ours_Lines/farx_t1", "OpenCV_Lines/farx_t1_LINE_8", 0.7),
    ("1-px lines crossing / Cairo", "Ours_Lines/farx_t1", "Cairo_Lines/farx_t1", None),
    ("3-px lines crossing / Cairo", "Ours_Lines/farx_t3", "Cairo_Lines/farx_t3", 1.0),
    ("3-px lines crossing / OpenCV (unequal work)", "Ours_Lines/farx_t3", "OpenCV_Lines/farx_t3_LINE_8", None),
    ("clear 640x480 / OpenCV", "Ours_Clear_cleardevice/480", "OpenCV_Clear_setTo/480", 1.0),
    ("clear 640x480 / pixman", "Ours_Clear_cleardevice/480", "Pixman_Clear_fill/480", None),
    ("clear 640x480 / Cairo", "Ours_Clear_cleardevice/480", "Cairo_Clear_paint/480", None),
    ("clear 640x480 / memset", "Ours_Clear_cleardevice/480", "Baseline_Clear_memset/480", 1.5),
    ("clear 640x350 / pixman", "Ours_Clear_cleardevice/350", "Pixman_Clear_fill/350", None),
    ("clear 640x350 / memset", "Ours_Clear_cleardevice/350", "Baseline_Clear_memset/350", 1.5),
    ("page copy 640x480 / pixman", "Ours_PageCopy_putimage", "Pixman_Memcpy_composite", None),
    ("page copy 640x480 / OpenCV", "Ours_PageCopy_putimage", "OpenCV_Memcpy_copyTo", None),
    ("page copy 640x480 / memcpy", "Ours_PageCopy_putimage", "Baseline_Memcpy_frame/480", None),
    ("filled rectangles", "Ours_Rects_filled", "OpenCV_Rects/filled", 0.7),
    ("filled rectangles / pixman", "Ours_Rects_filled", "Pixman_Rects_fill", None),
    ("filled rectangles / Cairo", "Ours_Rects_filled", "Cairo_Rects_filled", None),
    ("filled rectangles / memset", "Ours_Rects_filled", "Baseline_Rects_memset", 1.5),
    ("outlined rectangles", "Ours_Rects_outline_t1", "OpenCV_Rects/outline_t1", 0.7),
    ("outlined rectangles / Cairo", "Ours_Rects_outline_t1", "Cairo_Rects_outline_t1", None),
    ("circles", "Ours_Circles", "OpenCV_Circles", 1.0),
    ("circles / Cairo", "Ours_Circles", "Cairo_Circles", None),
    ("filled ellipses (with outline)", "Ours_FilledEllipses", "OpenCV_FilledEllipses", 1.0),
    ("filled ellipses (with outline) / Cairo", "Ours_FilledEllipses", "Cairo_FilledEllipses", None),
    ("arcs", "Ours_EllipseArcs", "OpenCV_EllipseArcs", 1.0),
    ("arcs / Cairo", "Ours_EllipseArcs", "Cairo_EllipseArcs", None),
    ("filled triangles (with outline)", "Ours_Triangles_fillpoly", "OpenCV_Triangles_fillConvexPoly", 1.0),
    ("filled triangles (with outline) / pixman", "Ours_Triangles_fillpoly", "Pixman_Triangles", None),
    ("filled triangles (with outline) / Cairo", "Ours_Triangles_fillpoly", "Cairo_Triangles", None),
    ("floodfill, empty screen", "Ours_FloodFill_empty", "OpenCV_FloodFill_empty/4", 0.7),
    ("floodfill, maze", "Ours_FloodFill_maze", "OpenCV_FloodFill_maze/4", 0.7),
    ("putpixel", "Ours_PutPixel_putpixel", "OpenCV_PutPixel_at", 1.0),
    ("getpixel / plain call", "Ours_GetPixel_getpixel", "Baseline_GetPixel_call", None),
    ("Rc4, demonstration square", "Ours_SeedFill/region:0", "OpenCV_SeedFill/region:0", 3.0),
    ("Rc8, demonstration squares", "Ours_SeedFill/region:1", "OpenCV_SeedFill/region:1", 3.0),
    ("Fuse, demonstration figure", "Ours_SeedFill/region:2", "OpenCV_SeedFill/region:2", None),
    ("Rc4, full screen", "Ours_SeedFill/region:3", "OpenCV_SeedFill/region:3", 3.0),
    ("Rc8, full screen", "Ours_SeedFill/region:4", "OpenCV_SeedFill/region:4", 3.0),
    ("Fuse, full screen", "Ours_SeedFill/region:5", "OpenCV_SeedFill/region:5", None),
    ("Rc4, demonstration square / plain array", "Ours_SeedFill/region:0", "Baseline_SeedFill_array/region:0", 1.1),
    ("Rc8, demonstration squares / plain array", "Ours_SeedFill/region:1", "Baseline_SeedFill_array/region:1", 1.1),
    ("Fuse, demonstration figure / plain array", "Ours_SeedFill/region:2", "Baseline_SeedFill_array/region:2", 1.1),
    ("Rc4, full screen / plain array", "Ours_SeedFill/region:3", "Baseline_SeedFill_array/region:3", 1.1),
    ("Rc8, full screen / plain array", "Ours_SeedFill/region:4", "Baseline_SeedFill_array/region:4", 1.1),
    ("Fuse, full screen / plain array", "Ours_SeedFill/region:5", "Baseline_SeedFill_array/region:5", 1.1),
    ("cartoon frame (Kadr) / memset", "Ours_Cartoon_Kadr", "Baseline_Clear_memset/350", 20.0),
    ("surfview redraw / memset", "Ours_Surfview_rotor", "Baseline_Clear_memset/350", 10.0),
    ("present 640x480 / memcpy", "Ours_Present_expand/480", "Baseline_Memcpy_argb/480", 1.5),
    ("present 640x350 / memcpy", "Ours_Present_expand/350", "Baseline_Memcpy_argb/350", 1.5),
]

# The ratio recorded for each guarded row: the median over five runs of the build CI makes (the
# default RelWithDebInfo, which optimises with -O3), at 07:02-07:06 UTC on 4 January 2027 (5
# interleaved repetitions each, --benchmark_min_time=0.05, a shared 15-core machine), printed by
# --record; the comment gives the lowest and highest of the five.
RECORDED = {
    '1-px lines inside': 0.52,  # 5 runs, 0.51-0.53
    '1-px lines inside / Cairo': 0.085,  # 5 runs, 0.082-0.087
    '3-px lines inside / Cairo': 0.21,  # 5 runs, 0.2-0.21
    '3-px lines inside / OpenCV (unequal work)': 0.38,  # 5 runs, 0.37-0.39
    '1-px lines far outside': 0.37,  # 5 runs, 0.37-0.38
    '1-px lines far outside / Cairo': 0.084,  # 5 runs, 0.083-0.087
    '3-px lines far outside / Cairo': 0.14,  # 5 runs, 0.14-0.15
    '3-px lines far outside / OpenCV (unequal work)': 0.0081,  # 5 runs, 0.0075-0.0085
    '1-px lines crossing': 0.6,  # 5 runs, 0.59-0.62
    '1-px lines crossing / Cairo': 0.091,  # 5 runs, 0.089-0.093
    '3-px lines crossing / Cairo': 0.25,  # 5 runs, 0.25-0.25
    '3-px lines crossing / OpenCV (unequal work)': 0.049,  # 5 runs, 0.043-0.05
    'clear 640x480 / OpenCV': 0.39,  # 5 runs, 0.39-0.4
    'clear 640x480 / pixman': 0.76,  # 5 runs, 0.76-0.77
    'clear 640x480 / Cairo': 0.74,  # 5 runs, 0.73-0.78
    'clear 640x480 / memset': 1,  # 5 runs, 0.98-1
    'clear 640x350 / pixman': 0.78,  # 5 runs, 0.76-0.79
    'clear 640x350 / memset': 1,  # 5 runs, 0.97-1
    'page copy 640x480 / pixman': 1.3,  # 5 runs, 1.2-1.3
    'page copy 640x480 / OpenCV': 2,  # 5 runs, 2-2.1
    'page copy 640x480 / memcpy': 2,  # 5 runs, 2-2.1
    'filled rectangles': 0.32,  # 5 runs, 0.31-0.35
    'filled rectangles / pixman': 0.86,  # 5 runs, 0.83-0.88
    'filled rectangles / Cairo': 0.66,  # 5 runs, 0.64-0.69
    'filled rectangles / memset': 1.3,  # 5 runs, 1.2-1.3
    'outlined rectangles': 0.18,  # 5 runs, 0.17-0.19
    'outlined rectangles / Cairo': 0.25,  # 5 runs, 0.25-0.26
    'circles': 0.71,  # 5 runs, 0.7-0.73
    'circles / Cairo': 0.043,  # 5 runs, 0.043-0.044
    'filled ellipses (with outline)': 0.3,  # 5 runs, 0.29-0.3
    'filled ellipses (with outline) / Cairo': 0.19,  # 5 runs, 0.18-0.19
    'arcs': 0.85,  # 5 runs, 0.84-0.88
    'arcs / Cairo': 0.19,  # 5 runs, 0.18-0.19
    'filled triangles (with outline)': 0.76,  # 5 runs, 0.74-0.78
    'filled triangles (with outline) / pixman': 0.01,  # 5 runs, 0.0095-0.01
    'filled triangles (with outline) / Cairo': 0.48,  # 5 runs, 0.47-0.51
    'floodfill, empty screen': 0.059,  # 5 runs, 0.057-0.06
    'floodfill, maze': 0.39,  # 5 runs, 0.38-0.39
    'putpixel': 0.99,  # 5 runs, 0.97-1
    'getpixel / plain call': 0.33,  # 5 runs, 0.33-0.34
    'Rc4, demonstration square': 1.8,  # 5 runs, 1.8-1.9
    'Rc8, demonstration squares': 6.3,  # 5 runs, 6-6.4
    'Fuse, demonstration figure': 2.4,  # 5 runs, 2.3-2.5
    'Rc4, full screen': 13,  # 5 runs, 12-13
    'Rc8, full screen': 22,  # 5 runs, 21-22
    'Fuse, full screen': 11,  # 5 runs, 11-11
    'Rc4, demonstration square / plain array': 1,  # 5 runs, 1-1.1
    'Rc8, demonstration squares / plain array': 1.1,  # 5 runs, 1.1-1.1
    'Fuse, demonstration figure / plain array': 0.83,  # 5 runs, 0.8-0.85
    'Rc4, full screen / plain array': 1.1,  # 5 runs, 1.1-1.1
    'Rc8, full screen / plain array': 1.1,  # 5 runs, 1.1-1.1
    'Fuse, full screen / plain array': 0.76,  # 5 runs, 0.74-0.77
    'cartoon frame (Kadr) / memset': 23,  # 5 runs, 23-24
    'surfview redraw / memset': 16,  # 5 runs, 15-16
    'present 640x480 / memcpy': 0.92,  # 5 runs, 0.91-0.96
    'present 640x350 / memcpy': 1.2,  # 5 runs, 1.1-1.3
}


def fmt(ns):
    if ns < 1e3:
        return f"{ns:.3g} ns" if ns < 10 else f"{ns:.1f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns / 1e6:.2f} ms"


def load(path):
    """Each run's times per operation by repetition, its counters, and the run's context."""
    runs = {}
    with open(path) as f:
        data = json.load(f)
    order = []
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        ops = b.get("ops", 1.0) or 1.0
        r = runs.setdefault(b["run_name"], {"t": [], "by_repetition": {}, "extra": b})
        r["t"].append(b["real_time"] * TO_NS[b["time_unit"]] / ops)
        r["by_repetition"][b.get("repetition_index", len(r["t"]) - 1)] = r["t"][-1]
        if not order or order[-1] != (b.get("family_index", 0), b.get("per_family_instance_index", 0)):
            order.append((b.get("family_index", 0), b.get("per_family_instance_index", 0)))
    return runs, data.get("context", {}), order


def interleaved(order):
    """Whether the repetitions were interleaved: Google Benchmark then runs the benchmarks in a
    shuffled order and writes them in that order, where otherwise they come as registered."""
    return order != sorted(order)


def describe(runs, context, order):
    counts = sorted({len(r["t"]) for r in runs.values()}) or [0]
    shown_repetitions = str(counts[0]) if len(counts) == 1 else f"{counts[0]}-{counts[-1]}"
    load_avg = context.get("load_avg")
    load_text = ", load average " + " ".join(f"{v:.2f}" for v in load_avg) + " at its start" if load_avg else ""
    machine = f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz"
    partners = context.get("rasterlab_partners")
    return (f"{context.get('date', 'an unknown date')}: "
            f"{context.get('rasterlab_build_type', 'unknown')} build, "
            f"{shown_repetitions} repetitions{' interleaved' if interleaved(order) else ''}, "
            f"{machine}{load_text}" + (f"; partners {partners}" if partners else "") + ".")


def count(run):
    e = run["extra"]
    if "area" in e:
        return f"area {int(e['area'])}"
    if "lit" in e:
        return f"lit {int(e['lit'])}"
    return "-"


def ratio(runs, ours, partner):
    return statistics.median(runs[ours]["t"]) / statistics.median(runs[partner]["t"])


def spread(ours, partner):
    """The lowest and highest ratio of one repetition to the same repetition of the partner."""
    shared = sorted(set(ours["by_repetition"]) & set(partner["by_repetition"]))
    ratios = [ours["by_repetition"][i] / partner["by_repetition"][i] for i in shared]
    return f"{min(ratios):.2f}-{max(ratios):.2f}x" if ratios else "-"


def option_value(argv, name):
    return argv[argv.index(name) + 1] if name in argv and argv.index(name) + 1 < len(argv) else None


def record(paths):
    """RECORDED anew from several runs: each row's median ratio over them."""
    loaded = [load(p)[0] for p in paths]
    print("RECORDED = {")
    for name, ours, partner, _ in ROWS:
        ratios = sorted(ratio(runs, ours, partner) for runs in loaded if ours in runs and partner in runs)
        if not ratios:
            continue
        median = statistics.median(ratios)
        print(f"    {name!r}: {median:.2g},  # {len(ratios)} runs, {ratios[0]:.2g}-{ratios[-1]:.2g}")
    print("}")
    return 0


def side_by_side(paths):
    """One row per comparison, one column of ratio and spread per run."""
    loaded = [load(p) for p in paths]
    letters = [chr(ord("A") + i) for i in range(len(paths))]
    for letter, (runs, context, order) in zip(letters, loaded):
        print(f"- Run {letter}, {describe(runs, context, order)}")
    print()
    print("| row | " + " | ".join(f"run {letter} (spread)" for letter in letters) + " | target | met |")
    print("|---|" + "---:|" * len(letters) + "---:|:---:|")
    for name, ours, partner, target in ROWS:
        cells, met = [], []
        for runs, _, _ in loaded:
            if ours not in runs or partner not in runs:
                cells.append("not run")
                continue
            r = ratio(runs, ours, partner)
            cells.append(f"{r:.2f}x ({spread(runs[ours], runs[partner])})")
            met.append(target is not None and r <= target)
        shown_target = "-" if target is None else f"{target:g}x"
        shown_met = "-" if target is None or not met else ("yes" if all(met) else "no" if not any(met) else "in some")
        print(f"| {name} | " + " | ".join(cells) + f" | {shown_target} | {shown_met} |")
    return 0


def table(runs, guard, rerun_filter):
    failed = []
    failed_names = set()
    guarded = shown = 0
    print("| row | ours | partner | ratio | spread | target | met | ours drew | partner drew |")
    print("|---|---:|---:|---:|---:|---:|:---:|---:|---:|")
    for name, ours, partner, target in ROWS:
        if ours not in runs or partner not in runs:
            print(f"| {name} | not run | | | | | | | |")
            continue
        shown += 1
        a = statistics.median(runs[ours]["t"])
        b = statistics.median(runs[partner]["t"])
        r = a / b
        met = "-" if target is None else ("yes" if r <= target else "no")
        shown_target = "-" if target is None else f"{target:g}x"
        print(f"| {name} | {fmt(a)} | {fmt(b)} ({partner}) | {r:.2f}x | {spread(runs[ours], runs[partner])} "
              f"| {shown_target} | {met} | {count(runs[ours])} | {count(runs[partner])} |")
        recorded = RECORDED.get(name)
        if recorded is None:
            continue
        guarded += 1
        if r > GUARD_FACTOR * recorded:
            failed.append(f"{name}: {r:.3g}x, more than {GUARD_FACTOR:g} x the {recorded:g}x recorded")
            failed_names.update((ours, partner))
    if not guard:
        return 0
    for f in failed:
        print(f"REGRESSION {f}", file=sys.stderr)
    print(f"guard: {guarded - len(failed)} rows within {GUARD_FACTOR:g}x of their recorded ratio, "
          f"{len(failed)} beyond, {shown - guarded} not guarded", file=sys.stderr)
    if rerun_filter:
        with open(rerun_filter, "w") as f:
            f.write("^(" + "|".join(re.escape(n) for n in sorted(failed_names)) + ")$" if failed else "")
    return 1 if failed else 0


def main(argv):
    rerun_filter = option_value(argv, "--rerun-filter")
    paths = [a for a in argv if not a.startswith("--") and a != rerun_filter]
    for option, action in (("--record", record), ("--runs", side_by_side)):
        if option in argv:
            if not paths:
                print(__doc__)
                return 2
            return action(paths)
    if len(paths) != 1:
        print(__doc__)
        return 2
    runs, context, order = load(paths[0])
    print(f"Run of {describe(runs, context, order)}")
    print()
    return table(runs, "--guard" in argv, rerun_filter)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
