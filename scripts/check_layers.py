#!/usr/bin/env python3
"""Checks the layers of the libraries in the link graph that `cmake --graphviz` writes.

    scripts/check_layers.py GRAPH.dot

The libraries form a line with no cycle: every library reaches only libraries of lower layers
(image, files, platform, input, recog, screen, ui, app), the settings store and the engine reach
no desktop library, and the practice game reaches nothing but the compile options. Exits 1 and
names each broken rule.
"""
import re
import sys

# Lower layers first; a library may link only libraries of its own layer or lower ones.
LAYERS = [
    ["tolvin_options"],
    ["tolvin_image", "tolvin_files", "tolvin_game", "tolvin_settings_record"],
    ["tolvin_settings", "tolvin_engine", "tolvin_platform"],
    ["tolvin_platform_sim", "tolvin_platform_x11", "tolvin_platform_gtk", "tolvin_input"],
    ["tolvin_recog"],
    ["tolvin_screen"],
    ["tolvin_ui", "tolvin_ui_sim", "tolvin_ui_gtk"],
    ["tolvin_program_options"],
    ["tolvin_app", "tolvin_app_chrome", "tolvin_app_sim", "tolvin_app_gtk"],
]
# What each of these may reach at all, linked directly or through others.
ONLY_REACHES = {
    "tolvin_game": {"tolvin_options"},
    "tolvin_image": {"tolvin_options"},
    "tolvin_files": {"tolvin_options"},
    "tolvin_settings_record": {"tolvin_options"},
    "tolvin_settings": {"tolvin_options", "tolvin_settings_record", "tolvin_files"},
    "tolvin_engine": {"tolvin_options", "tolvin_settings_record"},
}


def ReadGraph(path):
    names = {}
    edges = {}
    text = open(path, encoding="utf-8").read()
    for node, label in re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text):
        names[node] = label
    for source, target in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        edges.setdefault(names[source], set()).add(names[target])
    return edges


def Reach(edges, start):
    seen = set()
    stack = [start]
    while stack:
        for target in edges.get(stack.pop(), ()):
            if target not in seen:
                seen.add(target)
                stack.append(target)
    return seen


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    edges = ReadGraph(sys.argv[1])
    layer = {name: rank for rank, names in enumerate(LAYERS) for name in names}
    problems = []
    for name in sorted(layer):
        if name not in edges and name not in {t for ts in edges.values() for t in ts}:
            problems.append(f"{name} is not in the graph: the layer list is out of date")
    for name in sorted(edges):
        reached = Reach(edges, name)
        if name in reached:
            problems.append(f"{name} reaches itself: a cycle")
        if name in layer:
            for target in sorted(edges[name]):
                if target in layer and layer[target] > layer[name]:
                    problems.append(f"{name} links {target}, a library of a higher layer")
        if name in ONLY_REACHES:
            extra = {t for t in reached if t.startswith("tolvin_")} - ONLY_REACHES[name]
            if extra:
                problems.append(f"{name} reaches {', '.join(sorted(extra))}")
    for problem in problems:
        print("layers:", problem)
    if not problems:
        print(f"layers: {len(layer)} libraries in {len(LAYERS)} layers, no cycle")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
