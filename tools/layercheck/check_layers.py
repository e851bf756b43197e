#!/usr/bin/env python3
"""Checks that the game's code includes only the layers below it.

Layers, lowest first; each may use only those before it:
  engine/base; Classes/persist; Classes/data; Classes/rules; Classes/net;
  engine (the core; a backend and the demo sit above it); Classes/toolkit;
  Classes/widgets; the screens (Classes/game, menus, social: one layer whose
  folders may use each other); Classes/shell; jni.
Besides, the folders must not form a circle of includes, except among the
screens' folders.

Usage: check_layers.py ROOT    (prints each fault as FILE:LINE: ... and
exits with 1 when there is one)
"""
import os
import re
import sys

SCREEN_FOLDERS = ("Classes/game", "Classes/menus", "Classes/social")
SCREENS = "screens"

# (layer name, rank, path prefixes it owns). A file belongs to the layer of
# its longest matching prefix.
LAYERS = [
    ("engine/base", 0, ("engine/base",)),
    ("persist", 1, ("Classes/persist",)),
    ("data", 2, ("Classes/data",)),
    ("rules", 3, ("Classes/rules",)),
    ("net", 4, ("Classes/net",)),
    ("engine", 5, ("engine",)),
    # engine/backend itself holds the interface the core draws through; each
    # folder inside it is one backend.
    ("engine backends", 6, ("engine/backend/*", "engine/demo")),
    ("toolkit", 7, ("Classes/toolkit",)),
    ("widgets", 8, ("Classes/widgets",)),
    (SCREENS, 9, SCREEN_FOLDERS),
    ("shell", 10, ("Classes/shell",)),
    ("jni", 11, ("jni",)),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The (name, rank) of a path relative to the root, or None outside the layers."""
    best = None
    for name, rank, prefixes in LAYERS:
        for prefix in prefixes:
            if prefix.endswith("/*"):
                parent = prefix[:-2] + "/"
                rest = path[len(parent):] if path.startswith(parent) else ""
                if "/" in rest:  # a file inside a folder of the parent
                    prefix = parent + rest.split("/")[0]
                else:
                    continue
            if path == prefix or path.startswith(prefix + "/"):
                if best is None or len(prefix) > best[2]:
                    best = (name, rank, len(prefix))
    return None if best is None else best[:2]


def resolve(root, source, included):
    """The path, relative to the root, of what `source` includes as `included`.

    Quoted includes are looked up beside the file first, then from the root
    and from Classes/, as the build's include folders give them."""
    here = os.path.dirname(source)
    for base in (here, "", "Classes"):
        candidate = os.path.normpath(os.path.join(base, included))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in ("engine", "Classes", "jni"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


# Folders that are one unit for the circle check: the backend interface is
# part of the engine core it serves.
SAME_UNIT = {"engine/backend": "engine"}


def unit_of(folder):
    return SAME_UNIT.get(folder, folder)


def screen_folder(folder):
    return any(folder == f or folder.startswith(f + "/") for f in SCREEN_FOLDERS)


def find_circles(edges):
    """Strongly connected groups of more than one folder (Tarjan's algorithm)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def check(root):
    faults = []
    edges = {}  # folder -> {folder: (file, line)}
    for source in sources(root):
        source_layer = layer_of(source)
        if source_layer is None:
            continue
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, source, match.group(1))
                if target is None:
                    continue
                target_layer = layer_of(target)
                if target_layer is None:
                    continue
                if target_layer[1] > source_layer[1]:
                    faults.append(f"{source}:{number}: includes \"{match.group(1)}\": "
                                  f"{source_layer[0]} may not use {target_layer[0]}, a layer above it")
                here, there = unit_of(os.path.dirname(source)), unit_of(os.path.dirname(target))
                if here != there and not (screen_folder(here) and screen_folder(there)):
                    edges.setdefault(here, {}).setdefault(there, (source, number))
    for group in find_circles({k: set(v) for k, v in edges.items()}):
        members = set(group)
        steps = []
        for folder in group:
            for target, (source, number) in sorted(edges[folder].items()):
                if target in members:
                    steps.append(f"{source}:{number} ({folder} -> {target})")
        faults.append("folders include each other in a circle: " + ", ".join(group) +
                      "; through " + "; ".join(steps))
    return faults


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"layercheck: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("layercheck: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
