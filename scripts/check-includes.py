#!/usr/bin/env python3
"""Fails when an #include "..." runs against the layers.

Roots, lowest first: engine, platform, game, app. A root includes itself and
the roots below it. Inside a root the folders (the first folder under the
root; "." for its top-level files) are ordered the same way: a folder
includes itself and the folders listed before it. The README's Code section
shows the same table; change both together.

    scripts/check-includes.py            check the tree
    scripts/check-includes.py --graph    print the folder-level include graph, wiring left out
"""

import argparse
import collections
import os
import re
import sys

ROOTS = ["engine", "platform", "game", "app"]

FOLDERS = {
    "engine": ["Runtime", "Scene", "Serialization", "Assets", "UI", "Render", "Audio", "Automation"],
    "platform": [".", "Screens"],
    "game": ["Tool", "Core", "Prop", "Account", "Game", "Level", "Achieve", ".", "Resource", "UI", "Procedure",
             "Content"],
    "app": ["."],
}

# Files that look up or register the types above them, as the registries of
# the scene's services and of the serialisable types must: they may include
# anything in their own root and below.
WIRING = {
    "game/GameTypes.cpp",
    "game/Core/CoreComponent.cpp",
    "game/Core/Procedure/ProcedureComponent.cpp",
}

# Includes against the folder order that the tree still has, by including
# folder and included file. New ones fail; an entry that no longer matches
# fails too, so the list only shrinks.
KNOWN = {
    # The global Main holds the banner's entries, a UI data asset.
    ("game/.", "game/UI/Carousel/CarouselDataConfig.h"),
    # The back button's behaviour sits beside Main, yet closes forms.
    ("game/.", "game/UI/UIManager.h"),
}

# Where quoted includes are looked up after the including file's folder, as
# the build's include directories give them.
SEARCH = [".", "game"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def place(path):
    """(root, folder) of a repository-relative path, or None outside the roots."""
    parts = path.split("/")
    if parts[0] not in ROOTS:
        return None
    return parts[0], parts[1] if len(parts) > 2 else "."


def resolve(top, including, name):
    for base in [os.path.dirname(including)] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(top, candidate)):
            return candidate
    return None


def sources(top):
    for root in ROOTS:
        for folder, dirs, files in os.walk(os.path.join(top, root)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), top).replace(os.sep, "/")


def includes(top, path):
    with open(os.path.join(top, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def judge(path, target):
    """Why `path` may not include `target`, or None when it may."""
    source, dest = place(path), place(target)
    if dest is None:
        return "includes a file outside engine, platform, game and app"
    if ROOTS.index(dest[0]) > ROOTS.index(source[0]):
        return f"{source[0]} may not include {dest[0]} (roots, lowest first: {', '.join(ROOTS)})"
    if dest[0] != source[0] or path in WIRING:
        return None
    order = FOLDERS[source[0]]
    for root, folder in (source, dest):
        if folder not in order:
            return f"folder {root}/{folder} has no place in the {root} folder order"
    if order.index(dest[1]) <= order.index(source[1]):
        return None
    if (f"{source[0]}/{source[1]}", target) in KNOWN:
        return None
    return f"{source[1]} may not include {dest[1]} ({source[0]} folders, lowest first: {', '.join(order)})"


def check(top):
    failures = []
    used = set()
    for path in sources(top):
        if place(path)[1] not in FOLDERS[place(path)[0]]:
            failures.append(f"{path}: folder {'/'.join(place(path))} has no place in the folder order")
            continue
        for number, name in includes(top, path):
            target = resolve(top, path, name)
            if target is None:
                failures.append(f'{path}:{number}: #include "{name}": no such file in the tree')
                continue
            key = (f"{place(path)[0]}/{place(path)[1]}", target)
            if key in KNOWN:
                used.add(key)
            reason = judge(path, target)
            if reason:
                failures.append(f'{path}:{number}: #include "{name}": {reason}')
    for folder, target in sorted(KNOWN - used):
        failures.append(f"{folder} no longer includes {target}: take it off the known list")
    return failures


def graph(top):
    edges = collections.defaultdict(int)
    for path in sources(top):
        if path in WIRING:
            continue
        for _, name in includes(top, path):
            target = resolve(top, path, name)
            if target and place(target) and place(target) != place(path):
                edges["/".join(place(path)), "/".join(place(target))] += 1
    for (source, dest), count in sorted(edges.items()):
        back = " (cycle)" if (dest, source) in edges else ""
        print(f"{source} -> {dest}: {count}{back}")
    print(f"(left out, as wiring: {', '.join(sorted(WIRING))})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository to check (default: this one)")
    parser.add_argument("--graph", action="store_true", help="print the folder-level include graph")
    args = parser.parse_args()
    top = os.path.abspath(args.root)
    if args.graph:
        graph(top)
        return 0
    failures = check(top)
    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"include-graph check: {len(failures)} include(s) against the layers", file=sys.stderr)
        return 1
    print("include-graph check: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
