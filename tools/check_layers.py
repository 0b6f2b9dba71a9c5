#!/usr/bin/env python3
"""Holds the folders of src/ to the libraries the build declares.

Every folder of src/ is one CMake library (cmake/folders.cmake). cmake writes
what each one links into BUILD/folder_links.txt; this script reads every
#include "folder/..." in src/ and fails when

- a folder includes another folder its library does not link,
- a header includes a folder its library links only PRIVATE (the include
  reaches everyone who includes the header),
- a folder of src/ has no library,
- the declared folder graph has a cycle, other than through the edges of
  ALLOWED_CYCLE_EDGES below.

Each failure names the file and line. Declared edges no include uses and
allowances that no longer close a cycle are printed as notes: remove them.

    python3 tools/check_layers.py --links build/test/folder_links.txt
    python3 tools/check_layers.py --suggest    # declarations today's includes need
"""

import argparse
import os
import re
import sys

# Edges (from, to) of a cycle allowed while their removal is under way, each
# with a comment saying why and who removes it. None is left.
ALLOWED_CYCLE_EDGES = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
HEADER_SUFFIXES = (".h", ".hpp", ".inc")


def read_links(path):
    """folder -> {dependency folder: "public" | "private"} from cmake's file."""
    links = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) == 1:
                links.setdefault(fields[0], {})
                continue
            if len(fields) != 3 or fields[1] not in ("public", "private"):
                raise SystemExit(f"{path}:{number}: expected 'folder public|private dependency', got {line!r}")
            folder, kind, dependency = fields
            deps = links.setdefault(folder, {})
            # A dependency named both ways counts as public.
            if deps.get(dependency) != "public":
                deps[dependency] = kind
    return links


def scan_includes(src):
    """[(file, line, from folder, to folder, included path)] across folders."""
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    found = []
    for folder in folders:
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if not m or "/" not in m.group(1):
                            continue
                        target = m.group(1).split("/", 1)[0]
                        if target != folder and target in folders:
                            found.append((path, number, folder, target, m.group(1)))
    return folders, found


def find_cycle(graph):
    """One cycle of the graph as [a, b, ..., a], or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def reaches(graph, start, goal):
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node == goal:
            return True
        if node in seen:
            continue
        seen.add(node)
        todo.extend(graph.get(node, ()))
    return False


def check(src, links, allowed):
    """(errors, notes) as lists of lines."""
    errors, notes = [], []
    folders, includes = scan_includes(src)
    for folder in folders:
        if folder not in links:
            errors.append(f"{os.path.join(src, folder)}: folder has no library in cmake/folders.cmake")
    used = set()
    for path, number, folder, target, included in includes:
        used.add((folder, target))
        kind = links.get(folder, {}).get(target)
        if kind is None:
            errors.append(f"{path}:{number}: {folder} includes {included}, but its library does not link {target}")
        elif kind == "private" and path.endswith(HEADER_SUFFIXES):
            errors.append(f"{path}:{number}: header includes {included}, but {folder} links {target} PRIVATE "
                          f"(its users see the include: make it PUBLIC)")
    graph = {f: set(d for d in deps if d in links) for f, deps in links.items()}
    for folder, deps in sorted(links.items()):
        for dep in sorted(deps):
            if dep in folders and (folder, dep) not in used:
                notes.append(f"note: {folder} links {dep}, but no file of src/{folder} includes it")
    remaining = {f: set(d for d in deps if (f, d) not in allowed) for f, deps in graph.items()}
    cycle = find_cycle(remaining)
    if cycle:
        errors.append("cycle between folders: " + " -> ".join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            sites = [f"{p}:{n}" for p, n, f, t, _ in includes if (f, t) == (a, b)]
            errors.append(f"  {a} -> {b}: " + (", ".join(sites[:5]) if sites else "declared, not included"))
    for a, b in sorted(allowed):
        if b not in graph.get(a, ()):
            notes.append(f"note: allowed cycle edge {a} -> {b} is gone: remove its allowance")
        elif not reaches(graph, b, a):
            notes.append(f"note: allowed edge {a} -> {b} no longer closes a cycle: remove its allowance")
    return errors, notes


def suggest(src):
    """ringfall_folder_library lines matching today's includes (a start for
    editing cmake/folders.cmake, not a substitute for choosing the layers)."""
    folders, includes = scan_includes(src)
    kinds = {f: {} for f in folders}
    for path, _, folder, target, _ in includes:
        kind = "PUBLIC" if path.endswith(HEADER_SUFFIXES) else "PRIVATE"
        if kinds[folder].get(target) != "PUBLIC":
            kinds[folder][target] = kind
    lines = []
    for folder in folders:
        parts = [folder]
        for kind in ("PUBLIC", "PRIVATE"):
            deps = sorted(d for d, k in kinds[folder].items() if k == kind)
            if deps:
                parts += [kind] + deps
        lines.append(f"ringfall_folder_library({' '.join(parts)})")
    return lines


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(here, os.pardir, "src"))
    parser.add_argument("--links", help="folder_links.txt that cmake writes into the build folder")
    parser.add_argument("--suggest", action="store_true",
                        help="print declarations matching today's includes instead of checking")
    args = parser.parse_args(argv)
    if args.suggest:
        print("\n".join(suggest(os.path.normpath(args.src))))
        return 0
    if not args.links:
        parser.error("--links is required")
    links = read_links(args.links)
    errors, notes = check(os.path.normpath(args.src), links, ALLOWED_CYCLE_EDGES)
    for line in notes:
        print(line)
    for line in errors:
        print(line)
    if errors:
        print(f"layers: {sum(1 for e in errors if not e.startswith('  '))} problem(s)")
        return 1
    edges = sum(len(d) for d in links.values())
    allowed = f" but through {len(ALLOWED_CYCLE_EDGES)} allowed edge(s)" if ALLOWED_CYCLE_EDGES else ""
    print(f"layers: {len(links)} folders, {edges} declared edges, every include declared, no cycle{allowed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
