#!/usr/bin/env python3
"""Fails on an #include that points up the layer order (or sideways into a layer that is not
below). The order is the one the build links, bottom to top; a file may include its own layer
and any layer below it. Run by ./test; `scripts/check-layers.py [src-dir]` by hand."""

import pathlib
import re
import sys

# Bottom to top. A path prefix under src/ names its layer; the longest prefix wins, so
# economy/scene/ is the scene layer while the rest of economy/ is the records layer.
ORDER = [
    ("engine/", "engine"),
    ("economy/", "economy"),
    ("publisher/", "publisher"),
    ("editing/", "editing"),
    ("ui/", "ui"),
    ("progression/", "progression"),
    ("production/", "production"),
    ("villagers/", "villagers"),
    ("economy/scene/", "scene"),
    ("ui/screens/", "screens"),
    ("content/", "content"),
    ("app/", "app"),
]
RANK = {layer: i for i, (_, layer) in enumerate(ORDER)}
# render sits beside the game: it may use the engine only, and only the app uses it.
SIDE = {"render": {"engine", "render"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    if path.startswith("render/"):
        return "render"
    best = None
    for prefix, layer in ORDER:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, layer)
    return best[1] if best else None


def allowed(source, target):
    if source in SIDE:
        return target in SIDE[source]
    if target == "render":
        return source == "app"
    return RANK[target] <= RANK[source]


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        source = layer_of(rel)
        if source is None:
            continue
        text = file.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = layer_of(match.group(1))
            if target is None or allowed(source, target):
                continue
            line = text.count("\n", 0, match.start()) + 1
            faults.append(f"src/{rel}:{line}: the {source} layer includes \"{match.group(1)}\" "
                          f"of the {target} layer above it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the order "
              + " -> ".join(layer for _, layer in ORDER))
        return 1
    print("layer check: every include points down the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
