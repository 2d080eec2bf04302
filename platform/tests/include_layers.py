#!/usr/bin/env python3
"""Holds the platform's layers to pointing down: every quoted include of a source file under
platform/ (tests aside) names a file of its own layer or of one below it, never one above.

usage: include_layers.py PLATFORM_FOLDER

Exits 1, listing each include that points up (or names no file), else prints the layers' sizes.
"""
import os
import re
import sys

# Top to bottom. A file belongs to the layer with the longest prefix of its path (relative to
# platform/); files of one layer may include each other.
LAYERS = [
    ("public headers", ["include/"]),
    ("public interface", ["graphics/", "console/"]),
    ("device", ["device/"]),
    # The seam to the backends, and the backends behind it: they present frames and deliver keys
    # and reach no further into the device than this.
    ("backends", ["device/backend.h", "device/window_keys.", "device/stop_signals.", "device/headless/",
                  "device/terminal/", "device/window/", "device/web/"]),
    ("capture", ["capture/"]),
    ("text", ["text/"]),
    ("raster", ["raster/"]),
    ("files", ["files/"]),
    ("maths", ["maths/"]),
]

# Includes that point up for a reason of their own, each said here.
ALLOWED = {
    # The browser page asks for the text screen's rows, for screen readers, through a function
    # the page calls directly; no backend call reaches it.
    ("device/web/web_glue.cpp", "device/device.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    # The longest prefix decides: device/window/ is a backend although device/ is the device.
    best = None
    for rank, (_, prefixes) in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix) and (best is None or len(prefix) > best[1]):
                best = (rank, len(prefix))
    return None if best is None else best[0]


def main():
    root = os.path.abspath(sys.argv[1])
    problems = []
    counts = [0] * len(LAYERS)
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d != "tests"]
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            own = layer_of(path)
            if own is None:
                problems.append(f"{path}: in no layer")
                continue
            counts[own] += 1
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = os.path.relpath(os.path.normpath(os.path.join(folder, match.group(1))), root)
                    if not os.path.exists(os.path.join(root, target)):
                        if not os.path.exists(os.path.join(root, "include/rasterlab", match.group(1))):
                            problems.append(f"{path}:{number}: includes {match.group(1)}, which is no file")
                        continue
                    theirs = layer_of(target)
                    if theirs is None:
                        problems.append(f"{path}:{number}: includes {target}, in no layer")
                    elif theirs < own and (path, target) not in ALLOWED:
                        problems.append(f"{path}:{number}: the {LAYERS[own][0]} layer includes {target} "
                                        f"of the {LAYERS[theirs][0]} layer above it")
    if problems:
        print("\n".join(problems))
        return 1
    for (name, _), count in zip(LAYERS, counts):
        print(f"{name}: {count} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
