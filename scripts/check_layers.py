#!/usr/bin/env python3
"""The house's layer rule, read from the project's own includes.

Every folder of src/ and tools/ stands on a layer; a file may include a file
of its own layer or a lower one, never a higher one, and no chain of includes
comes back to where it started. Prints the offending includes and exits 1.
"""
import os
import re
import sys

# Lowest first. Folders on one layer may use each other through their headers.
LAYERS = [
    ["src/form"],
    ["src/platform", "src/platform/fake", "src/platform/posix", "src/platform/windows"],
    ["src/app"],  # the program, its variables and text: what everything stands on
    ["src/clock", "src/events", "src/display", "src/settings", "src/shootout", "src/roster"],  # the match's areas
    ["src/record", "src/feed"],  # what listens to the board
    ["src/report", "src/sheet"],  # read back from the record; the match sheet
    ["src/actions", "src/league", "src/league/mosquitto"],  # the operator's actions; results for the league
    ["src/table"],  # the officials' devices: pairing, roles, their actions
    ["src/assembly"],  # what puts it together
    ["src/script", "src/qt/paint", "src/qt/folders"],  # folders: where the program's files are
    ["src/qt/views"],
    ["src/qt/services", "src/qt/feed", "src/qt/report", "src/qt/sheet"],
    ["src/qt/shell", "src/qt/keys", "src/qt/league", "src/qt/table"],  # the program's start, the operator's keys, results, the officials' devices
    ["tools/screenshot"],
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    layer_of = {folder: i for i, group in enumerate(LAYERS) for folder in group}
    files = {}
    for top in ("src", "tools"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    with open(os.path.join(root, path), encoding="utf-8") as f:
                        files[path] = INCLUDE.findall(f.read())
    faults = []
    graph = {}
    for path, includes in sorted(files.items()):
        folder = os.path.dirname(path)
        if folder not in layer_of:
            faults.append(f"{path}: its folder {folder} stands on no layer (add it to scripts/check_layers.py)")
            continue
        graph[path] = []
        for inc in includes:
            # The project's includes are written from src/; others are a folder's own (tests, tools).
            target = "src/" + inc if "src/" + inc in files else os.path.join(folder, inc)
            if target not in files:
                continue
            graph[path].append(target)
            up = layer_of.get(os.path.dirname(target), -1)
            if up > layer_of[folder]:
                faults.append(f"{path} includes {inc}, a higher layer")
    # A circle of includes, found by a depth-first walk.
    state = {}

    def walk(node, trail):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                faults.append("circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                walk(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            walk(node, [node])
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(files)} files on {len(LAYERS)} layers: no include runs up, no circle")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
