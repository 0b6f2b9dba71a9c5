#!/usr/bin/env python3
"""Generates the tower's layer patterns into assets/Resources/Layers.

    python3 tools/gen_layers.py          write the pattern files and the manifest
    python3 tools/gen_layers.py --check  regenerate in memory and compare with
                                         the committed files (exit 1 on any
                                         difference)

Six pools (begin, easy, mid, hard, harder, hell) of PATTERNS_PER_POOL
patterns each, the first layer of the scene and the finish layer. Every
angle is a multiple of 5 degrees so layers share their sector meshes. The
output is deterministic (fixed seed, standard library only); every pattern
is validated before anything is written (exit 2 on a violation).

Pattern file records (see src/tower/layer_pattern.h):
    segment,<tag>,<start>,<span>
    decoration,<tag>,<angle>
    pickup,<coin|diamond|crown>,<angle>
"""

import os
import random
import sys

SEED = 20240921
HERE = os.path.dirname(os.path.abspath(__file__))
LAYERS = os.path.join(os.path.dirname(HERE), "assets", "Resources", "Layers")

PATTERNS_PER_POOL = 12     # the level tables use indices 0..9
STEP = 5                   # degrees per unit
UNITS = 360 // STEP
MIN_BALL_GAP = 25          # at least one gap this wide (the game needs 24)
MAX_PLATE = 90          # safe arcs are cut into plates of at most this

# Per pool: gap count and width range, deadly arc count and width range,
# chance of a theme ("chenshi") plate, chance of a coin / diamond / crown.
POOLS = [
    ("begin",  (1, 2), (45, 70), (0, 1), (15, 25), 0.25, (0.50, 0.00, 0.00)),
    ("easy",   (1, 2), (35, 55), (1, 1), (20, 35), 0.25, (0.40, 0.15, 0.00)),
    ("mid",    (1, 2), (30, 45), (1, 2), (30, 45), 0.30, (0.35, 0.20, 0.05)),
    ("hard",   (2, 2), (30, 35), (2, 2), (40, 55), 0.30, (0.30, 0.20, 0.10)),
    ("harder", (2, 2), (25, 30), (2, 3), (45, 60), 0.35, (0.30, 0.25, 0.10)),
    ("hell",   (2, 2), (25, 25), (3, 3), (55, 70), 0.35, (0.25, 0.25, 0.15)),
]

# Decorations kept by level type and theme (layer dressing): the dig-level
# props, the dragonfruit of theme 6 and the spikes of theme 4 on deadly arcs.
DIG_PROPS = ["fence", "warning labels", "miner lamp"]


class PatternError(Exception):
    pass


def units(lo, hi, rng):
    return rng.randint(lo // STEP, hi // STEP)


def cut_plates(start, length):
    """A safe arc of `length` units from `start` as plates of at most MAX_PLATE."""
    out = []
    max_units = MAX_PLATE // STEP
    pieces = max(1, -(-length // max_units))
    base, extra = divmod(length, pieces)
    at = start
    for k in range(pieces):
        n = base + (1 if k < extra else 0)
        out.append(["Untagged", at, n])
        at += n
    return out


def make_pattern(pool, index, rng):
    name, gap_count, gap_width, fail_count, fail_width, chenshi_chance, pickup_chance = pool
    for _ in range(1000):
        gaps = [units(*gap_width, rng) for _ in range(rng.randint(*gap_count))]
        fails = [units(*fail_width, rng) for _ in range(rng.randint(*fail_count))]
        # The first patterns of the easiest pool have no deadly arc at all.
        if name == "begin" and index < 4:
            fails = []
        safe = UNITS - sum(gaps) - sum(fails)
        # Each gap and each deadly arc is followed by a safe run of 4+ units.
        runs = len(gaps) + len(fails)
        if safe < 4 * runs:
            continue
        # Order: gaps spread out, deadly arcs between them.
        holes = [("gap", g) for g in gaps]
        for k, f in enumerate(fails):
            holes.insert(min(len(holes), 1 + 2 * k), ("Fail", f))
        spare = safe - 4 * runs
        cuts = sorted(rng.randint(0, spare) for _ in range(runs - 1))
        extras = [b - a for a, b in zip([0] + cuts, cuts + [spare])]
        segments = []
        at = rng.randint(0, UNITS - 1)
        for (kind, width), extra in zip(holes, extras):
            if kind == "Fail":
                segments.append(["Fail", at, width])
            at += width
            segments.extend(cut_plates(at, 4 + extra))
            at += 4 + extra
        break
    else:
        raise PatternError(f"{name}_{index:02d}: no layout fits")

    # A theme plate: one plate (not next to nothing) becomes "chenshi".
    plates = [s for s in segments if s[0] == "Untagged"]
    if rng.random() < chenshi_chance and len(plates) > 2:
        rng.choice(plates)[0] = "chenshi"

    for s in segments:
        s[1] %= UNITS
    segments.sort(key=lambda s: s[1])
    # Spikes on the widest deadly arc (theme 4 shows them), props for dig
    # levels on some plates, a dragonfruit (theme 6) now and then.
    decorations = []
    fails = [s for s in segments if s[0] == "Fail"]
    if fails and rng.random() < 0.6:
        s = max(fails, key=lambda f: f[2])
        decorations.append(("Fail_0", (s[1] + s[2] / 2) % UNITS))
    solid = [s for s in segments if s[0] == "Untagged"]
    if solid and rng.random() < 0.35:
        s = rng.choice(solid)
        decorations.append((rng.choice(DIG_PROPS), (s[1] + s[2] / 2) % UNITS))
    if solid and rng.random() < 0.25:
        s = rng.choice(solid)
        decorations.append(("dragonfruit", (s[1] + s[2] / 4) % UNITS))

    pickups = []
    widest = widest_gap(segments)
    for kind, chance in zip(("coin", "diamond", "crown"), pickup_chance):
        if rng.random() < chance:
            pickups.append((kind, (widest[0] + widest[1] / 2 + len(pickups) * 0.8) % UNITS))
    return segments, decorations, pickups


def widest_gap(segments, chenshi_is_solid=True):
    """(start unit, width units) of the widest free arc."""
    solid = sorted((s for s in segments if chenshi_is_solid or s[0] != "chenshi"), key=lambda s: s[1])
    if not solid:
        return (0, UNITS)
    best = (0, -1)
    for k, s in enumerate(solid):
        end = s[1] + s[2]
        nxt = solid[(k + 1) % len(solid)][1] + (UNITS if k + 1 == len(solid) else 0)
        if nxt - end > best[1]:
            best = (end % UNITS, nxt - end)
    return best


def validate(name, segments):
    covered = [False] * UNITS
    for tag, start, width in segments:
        if width <= 0:
            raise PatternError(f"{name}: empty segment")
        for u in range(start, start + width):
            if covered[u % UNITS]:
                raise PatternError(f"{name}: segments overlap at {u * STEP} degrees")
            covered[u % UNITS] = True
    if tag != "Finish" and widest_gap(segments)[1] * STEP < MIN_BALL_GAP:
        raise PatternError(f"{name}: no gap of {MIN_BALL_GAP} degrees")


def fmt(value_units):
    degrees = value_units * STEP
    return f"{degrees:g}"


def render(title, segments, decorations, pickups):
    lines = [f"# {title}: generated by tools/gen_layers.py, do not edit"]
    for tag, start, width in segments:
        lines.append(f"segment,{tag},{fmt(start)},{fmt(width)}")
    for tag, angle in decorations:
        lines.append(f"decoration,{tag},{fmt(angle)}")
    for kind, angle in pickups:
        lines.append(f"pickup,{kind},{fmt(angle)}")
    return "\n".join(lines) + "\n"


def first_layer():
    # The home screen's layer: one wide gap, plates only, and one of every
    # decoration the dressing rules know, so each theme shows its own set.
    # The ball rests at 90 degrees; the gap is 300 to 360.
    segments = cut_plates(0, 60)
    names = ["wall", "window", "fence", "warning labels", "candy", "miner lamp", "zhizhu", "dragonfruit"]
    spots = [26, 32, 38, 44, 50, 56, 4, 9]
    decorations = list(zip(names, spots))
    return segments, decorations, []


def finish_layer():
    return [["Finish", k * 18, 18] for k in range(4)], [], []


def generate():
    rng = random.Random(SEED)
    files = {}
    manifest = ["pool,pattern"]
    for pool in POOLS:
        name = pool[0]
        for index in range(PATTERNS_PER_POOL):
            segments, decorations, pickups = make_pattern(pool, index, rng)
            title = f"{name}_{index:02d}"
            validate(title, segments)
            path = f"{name}/{index:02d}.txt"
            files[path] = render(title, segments, decorations, pickups)
            manifest.append(f"{name},Layers/{name}/{index:02d}")
    segments, decorations, pickups = first_layer()
    validate("first", segments)
    files["first.txt"] = render("first layer", segments, decorations, pickups)
    segments, decorations, pickups = finish_layer()
    validate("finish", segments)
    files["finish.txt"] = render("finish layer", segments, decorations, pickups)
    files["pools.csv"] = "\n".join(manifest) + "\n"
    return files


def main(argv):
    check = "--check" in argv[1:]
    try:
        files = generate()
    except PatternError as e:
        print(f"gen_layers: {e}", file=sys.stderr)
        return 2
    differ = []
    for rel, text in sorted(files.items()):
        path = os.path.join(LAYERS, rel)
        if check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        differ.append(rel)
            except OSError:
                differ.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    if check:
        if differ:
            print("gen_layers: committed files differ: " + ", ".join(differ), file=sys.stderr)
            return 1
        print(f"gen_layers: {len(files)} files agree")
    else:
        print(f"gen_layers: wrote {len(files)} files to {LAYERS}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
