#!/usr/bin/env python3
"""Holds the includes of the platform and the programs to pointing down the layers: programs, the
public interface, the device and its parts, the backends, then capture, text, raster, files and
maths. Every include of a source file of the platform (tests aside) names a file of its own layer
or of one below it; a program includes the platform only through its public headers.

usage: include_layers.py SOURCE_FOLDER

Exits 1, listing each include that points up (or names no file), else prints the layers' sizes.
"""
import os
import re
import sys

# Top to bottom. A file belongs to the layer with the longest prefix of its path (relative to
# platform/); files of one layer may include each other.
LAYERS = [
    # The public headers programs include, and their implementation.
    ("public interface", ["include/", "graphics/", "console/"]),
    # The device's parts, and what the public headers' inline calls share with it: the direct
    # pixel access, the deepest nesting a fill reports, and the place a call was made.
    ("device", ["device/", "include/rasterlab/pixel_access.h", "include/rasterlab/instrument.h",
                "include/rasterlab/call_site.h"]),
    # The seam to the backends, and the backends behind it: they present frames and deliver keys
    # and reach no further into the device than this.
    ("backends", ["device/backend.h", "device/window_keys.", "device/stop_signals.", "device/headless/",
                  "device/terminal/", "device/window/", "device/web/"]),
    ("capture", ["capture/"]),
    ("text", ["text/"]),
    ("raster", ["raster/"]),
    ("files", ["files/"]),
    ("maths", ["maths/", "include/rasterlab/maths.h"]),
]

# Includes that point up for a reason of their own, each said here. None at present.
ALLOWED = set()

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
PUBLIC = re.compile(r'^\s*#\s*include\s+<(rasterlab/[^>]+)>')


def layer_of(path):
    # The longest prefix decides: device/window/ is a backend although device/ is the device.
    best = None
    for rank, (_, prefixes) in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix) and (best is None or len(prefix) > best[1]):
                best = (rank, len(prefix))
    return None if best is None else best[0]


def sources(folder):
    for where, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "tests"]
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(where, name)


def includes(path):
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            quoted, public = QUOTED.match(line), PUBLIC.match(line)
            if quoted:
                yield number, quoted.group(1), False
            elif public:
                yield number, public.group(1), True


def check_platform(platform, problems):
    counts = [0] * len(LAYERS)
    for full in sources(platform):
        path = os.path.relpath(full, platform)
        own = layer_of(path)
        if own is None:
            problems.append(f"platform/{path}: in no layer")
            continue
        counts[own] += 1
        for number, name, public in includes(full):
            if public:
                target = os.path.join("include", name)
            else:
                target = os.path.relpath(os.path.normpath(os.path.join(os.path.dirname(full), name)), platform)
            if not os.path.exists(os.path.join(platform, target)):
                problems.append(f"platform/{path}:{number}: includes {name}, which is no file")
                continue
            theirs = layer_of(target)
            if theirs is None:
                problems.append(f"platform/{path}:{number}: includes {target}, in no layer")
            elif theirs < own and (path, target) not in ALLOWED:
                problems.append(f"platform/{path}:{number}: the {LAYERS[own][0]} layer includes {target} "
                                f"of the {LAYERS[theirs][0]} layer above it")
    return counts


# The programs of programs.txt and the menu two of them share: they see the platform only through
# <rasterlab/...>, never a file of its own folders.
def check_programs(root, problems):
    with open(os.path.join(root, "programs.txt"), encoding="utf-8") as listing:
        folders = [line.split("\t")[0] for line in listing if line.strip()]
    folders.append("plotmenu")
    platform = os.path.join(root, "platform")
    for folder in folders:
        for full in sources(os.path.join(root, folder)):
            for number, name, public in includes(full):
                if public or os.path.exists(os.path.join(os.path.dirname(full), name)):
                    continue
                if os.path.exists(os.path.join(platform, name)):
                    problems.append(f"{os.path.relpath(full, root)}:{number}: includes the platform's {name}, "
                                    "not one of its public headers")
    return len(folders)


def main():
    root = os.path.abspath(sys.argv[1])
    problems = []
    counts = check_platform(os.path.join(root, "platform"), problems)
    programs = check_programs(root, problems)
    if problems:
        print("\n".join(problems))
        return 1
    print(f"programs: {programs} folders")
    for (name, _), count in zip(LAYERS, counts):
        print(f"{name}: {count} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
