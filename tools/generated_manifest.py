"""What a generator last wrote: its own hash and the hash of every file it
wrote, kept in tools/generated/NAME.sha256. A check reads the committed
files against it in a blink instead of drawing everything again: a file
changed by hand, a file missing or extra, or a generator changed without its
output being written again all show as differences.

Manifest lines: "generator <sha256> <generator path>", then one
"<sha256>  <file path>" per output file, paths relative to the source tree,
sorted.
"""

import hashlib
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def _sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def _rel(path, root):
    return os.path.relpath(os.path.abspath(path), root).replace(os.sep, "/")


def manifest_path(name, root=ROOT):
    return os.path.join(root, "tools", "generated", name + ".sha256")


def is_committed_folder(out, committed, root=ROOT):
    """True when `out` is the committed folder the manifest describes."""
    return os.path.normpath(os.path.abspath(out)) == os.path.normpath(os.path.join(root, committed))


def write(name, generator, files, root=ROOT):
    """Records `generator` (a path) and `files` (paths it just wrote)."""
    lines = ["generator %s %s" % (_sha256(generator), _rel(generator, root))]
    lines += ["%s  %s" % (_sha256(f), _rel(f, root)) for f in sorted(files, key=lambda f: _rel(f, root))]
    os.makedirs(os.path.dirname(manifest_path(name, root)), exist_ok=True)
    with open(manifest_path(name, root), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def check(name, committed, pattern_ext, root=ROOT):
    """Differences between the manifest `name` and the tree: the generator's
    hash, then every file with `pattern_ext` under `committed` (relative to
    the source tree). An empty list means they agree."""
    path = manifest_path(name, root)
    if not os.path.exists(path):
        return ["%s is missing: run the generator" % _rel(path, root)]
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    problems = []
    head = lines[0].split(" ", 2) if lines else []
    if len(head) != 3 or head[0] != "generator":
        return ["%s: the first line does not name the generator" % _rel(path, root)]
    generator = os.path.join(root, head[2])
    if not os.path.exists(generator) or _sha256(generator) != head[1]:
        problems.append("%s changed since it last wrote %s: run it again and commit its output"
                        % (head[2], committed))
    recorded = {}
    for line in lines[1:]:
        digest, _, file = line.partition("  ")
        recorded[file] = digest
    present = set()
    for folder, _, names in os.walk(os.path.join(root, committed)):
        for n in names:
            if n.endswith(pattern_ext):
                present.add(_rel(os.path.join(folder, n), root))
    for file in sorted(set(recorded) | present):
        if file not in present:
            problems.append("%s: written by the generator, missing in the tree" % file)
        elif file not in recorded:
            problems.append("%s: in the tree, not written by the generator" % file)
        elif _sha256(os.path.join(root, file)) != recorded[file]:
            problems.append("%s: differs from what the generator wrote" % file)
    return problems
