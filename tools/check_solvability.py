#!/usr/bin/env python3
"""Checks that every level of the level tables can be played to its finish.

    python3 tools/check_solvability.py [--grade-set FILE] [--hell FILE] [--layers DIR]
                                       [--expect FILE]

By default the committed assets/Resources/GradeSet.csv, GradeSetHell.csv and
the layer patterns under assets/Resources/Layers are checked. Exit 0 when
every level passes, 1 with one line per blocked level (level and layer
named), 2 on unreadable input. With --expect the blocked levels must be
exactly the lines of FILE (the test of the check itself). tools/gen_tables.py
runs the same check on the tables it generates before writing them.

The check is geometric. On every layer the ball must reach a gap as wide as
itself from where it lands, and the spot it falls onto on the layer below
must be reachable without touching a deadly segment, turning the tower no
faster than its drag input allows (maxRotSpeed pixels a frame on the 1080
wide reference screen, rotateSpeed degrees per width at the lowest turn
sensitivity a player can set) and only while the
ball is clear of the plates. Smashing and revive shields are left out. Hand
made layouts are checked tower by tower; automatic layouts, whose patterns
and turns are drawn at random when the level starts, are checked for every
pair of patterns the two pools can place one above the other and every turn
between them the layout may draw. The game's own test builds towers with the
game's code and checks them the same way (tests/app/balance_solvability_test.cpp).
"""

import functools
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(os.path.dirname(HERE), "assets", "Resources")

# The ball and the tower as the game scene sets them up.
GRAVITY = -150.0          # ball scene gravity
START_DRAG = 2.2          # ball drag at the top of the tower (the fastest fall)
BOUNCE_SPEED = 60.0       # velocity kick of a bounce
BALL_RADIUS = 0.908       # half the ball's scale of 1.816
PLATE_HALF = 1.5          # half a plate's thickness
CLEARANCE = 0.4           # distance from a plate before the tower may turn
PATH_RADIUS = 8.0         # radius of the ball's path about the axis
FRAME = 1.0 / 60.0
SUBSTEPS = 2
ROTATE_SPEED = 270.0      # degrees per screen width of drag at 100 % sensitivity
MIN_SENSITIVITY = 0.5     # the lowest turn sensitivity of the settings
MAX_ROT_SPEED = 80.0      # pixels of drag counted per frame at most
REFERENCE_WIDTH = 1080.0
START_ANGLE = 90          # the ball's angle over the tower standing at 0
FIRST_Y = 0.0
FIRST_OFFSET = -15.0      # height of the first generated layer

# Degree -> (pool, gap below, turn step range) as the level builder uses them.
DEGREES = {
    1: ("begin", 15.0, 20, 59), 2: ("easy", 15.0, 60, 79), 3: ("mid", 17.5, 80, 119),
    4: ("hard", 18.0, 90, 179), 5: ("harder", 18.0, 90, 219), 6: ("hell", 18.0, 90, 259),
    7: ("hard", 18.0, 90, 179), 8: ("hard", 18.0, 90, 179), 9: ("hard", 18.0, 90, 179),
    10: ("hard", 18.0, 90, 179),
}
CELLS = 360
GAP, SAFE, DEADLY = 0, 1, 2


class InputError(Exception):
    pass


# ---------------------------------------------------------------- the ball's flight

def fall_reduction(drop_time):
    t = min(1.0, max(0.0, drop_time / 1.98))
    return 0.1 + (1.68 - 0.1) * t


def frames_of_flight(start_y, stop_y, leave_y=None):
    """Frames a ball bounced at start_y spends below leave_y (or above
    start_y - its rest height when leave_y is None: a bounce) before it gets
    down to stop_y."""
    y, v, drop = start_y, BOUNCE_SPEED, 0.0
    clear = 0
    dt = FRAME / SUBSTEPS
    for _ in range(60 * 30):
        drag = max(0.0, START_DRAG - fall_reduction(drop))
        for _ in range(SUBSTEPS):
            v += GRAVITY * dt
            v *= 1.0 / (1.0 + drag * dt)
            y += v * dt
        drop += FRAME
        if y <= stop_y:
            break
        if leave_y is None or y < leave_y:
            clear += 1
    return clear


def turn_per_frame():
    return ROTATE_SPEED * MIN_SENSITIVITY * MAX_ROT_SPEED / REFERENCE_WIDTH


def cells(degrees):
    return max(0, min(CELLS // 2, int(math.floor(degrees))))


@functools.lru_cache(maxsize=None)
def bounce_cells():
    return cells(frames_of_flight(CLEARANCE, CLEARANCE) * turn_per_frame())


@functools.lru_cache(maxsize=None)
def fall_cells(gap, drop_from_above=0.0):
    rest = PLATE_HALF + BALL_RADIUS
    start = rest + drop_from_above
    frames = frames_of_flight(start, -gap + rest + CLEARANCE, leave_y=-rest - CLEARANCE)
    return cells(frames * turn_per_frame())


# ---------------------------------------------------------------- patterns

def load_pattern(path):
    arcs = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, start=1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = line.split(",")
            if fields[0] != "segment":
                continue
            if len(fields) != 4:
                raise InputError(f"{path}:{n}: a segment needs tag, start and span")
            try:
                start, span = float(fields[2]), float(fields[3])
            except ValueError:
                raise InputError(f"{path}:{n}: start and span must be numbers") from None
            arcs.append((start, span, fields[1] == "Fail"))
    return arcs


def load_pools(layers_dir):
    pools = {}
    manifest = os.path.join(layers_dir, "pools.csv")
    with open(manifest, encoding="utf-8") as f:
        for n, line in enumerate(f, start=1):
            line = line.strip()
            if n == 1 or not line:
                continue
            fields = line.split(",")
            if len(fields) != 2 or not fields[1].startswith("Layers/"):
                raise InputError(f"{manifest}:{n}: not pool,Layers/<file>")
            path = os.path.join(layers_dir, fields[1][len("Layers/"):] + ".txt")
            pools.setdefault(fields[0], []).append(load_pattern(path))
    return pools


def spots(arcs):
    """Per one-degree cell: what the ball meets with its centre there."""
    samples = 2 * CELLS
    covered = [False] * samples
    deadly = [False] * samples
    for s in range(samples):
        angle = 0.5 * s
        for start, span, bad in arcs:
            if span >= 360.0 or (angle - start) % 360.0 < span:
                covered[s] = True
                deadly[s] = deadly[s] or bad
    half = math.degrees(math.asin(min(1.0, BALL_RADIUS / PATH_RADIUS)))
    reach = int(math.ceil(2.0 * half))
    out = []
    for c in range(CELLS):
        window = [(2 * c + d) % samples for d in range(-reach, reach + 1)]
        if any(deadly[s] for s in window):
            out.append(DEADLY)
        elif any(covered[s] for s in window):
            out.append(SAFE)
        else:
            out.append(GAP)
    return out


def turned(spot_list, angle):
    """The spots of a layer turned by `angle` degrees (whole degrees)."""
    a = int(round(angle)) % CELLS
    return [spot_list[(c - a) % CELLS] for c in range(CELLS)]


def distance_to(marked):
    out = [CELLS] * CELLS
    last = None
    for i in range(2 * CELLS):
        c = i % CELLS
        if marked[c]:
            last = i
        if last is not None:
            out[c] = min(out[c], i - last)
    last = None
    for i in range(2 * CELLS - 1, -1, -1):
        c = i % CELLS
        if marked[c]:
            last = i
        if last is not None:
            out[c] = min(out[c], last - i)
    return out


# ---------------------------------------------------------------- the check

def exits_of(layer, landing, dropped, bounce):
    """Gaps reached from the landing spots: (after a bounce, straight through)."""
    seen = [landing[c] and layer[c] == SAFE for c in range(CELLS)]
    via_bounce = [landing[c] and layer[c] == GAP and not dropped[c] for c in range(CELLS)]
    via_drop = [landing[c] and layer[c] == GAP and dropped[c] for c in range(CELLS)]
    grew = True
    while grew:
        grew = False
        dist = distance_to(seen)
        for c in range(CELLS):
            if dist[c] > bounce:
                continue
            if layer[c] == GAP:
                via_bounce[c] = True
            elif layer[c] == SAFE and not seen[c]:
                seen[c] = grew = True
    return via_bounce, via_drop


def landings(next_layer, via_bounce, via_drop, after_bounce, after_drop):
    from_bounce, from_drop = distance_to(via_bounce), distance_to(via_drop)
    landing = [next_layer[c] != DEADLY and (from_bounce[c] <= after_bounce or from_drop[c] <= after_drop)
               for c in range(CELLS)]
    dropped = [landing[c] and next_layer[c] == GAP for c in range(CELLS)]
    return landing, dropped


def first_blocked(tower, heights):
    """tower: spot lists top down (last = finish); heights: their heights.
    (layer index, reason) of the first layer that cannot be passed, or None."""
    bounce = bounce_cells()
    landing = [False] * CELLS
    dropped = [False] * CELLS
    landing[START_ANGLE % CELLS] = True
    if tower[0][START_ANGLE % CELLS] == DEADLY:
        return 0, "the ball starts over a deadly segment"
    for k in range(len(tower) - 1):
        via_bounce, via_drop = exits_of(tower[k], landing, dropped, bounce)
        if not any(via_bounce) and not any(via_drop):
            why = "no gap the ball can reach from where it lands" if GAP in tower[k] else "no gap as wide as the ball"
            return k, why
        gap = heights[k] - heights[k + 1]
        above = heights[k - 1] - heights[k] if k > 0 else gap
        landing, dropped = landings(tower[k + 1], via_bounce, via_drop, fall_cells(gap), fall_cells(gap, above))
        if not any(landing):
            return k + 1, "every spot the ball can reach on it from the gaps above is deadly"
    return None


def pair_blocked(upper, lower, gap, rel_angles, cache, last=False):
    """Automatic layouts: whether `lower` (a pattern's spots) cannot be
    passed below `upper` at one of the relative turns, the ball coming out
    of any gap of `upper`; the finish (`last`) only needs a landing.
    Returns the reason or None."""
    key = (id(upper), id(lower), gap, rel_angles[0], rel_angles[-1], last)
    if key in cache:
        return cache[key]
    bounce = bounce_cells()
    after = fall_cells(gap)
    reason = None
    if not last and GAP not in lower:
        reason = "no gap as wide as the ball"
    elif after >= CELLS // 2:
        # The tower can turn any spot under the ball while it falls: the lower
        # layer needs a safe spot and a gap reachable from it.
        landing = [s != DEADLY for s in lower]
        if not any(landing):
            reason = "every spot the ball can reach on it from the gaps above is deadly"
        elif not last:
            b, d = exits_of(lower, landing, [s == GAP for s in lower], bounce)
            if not any(b) and not any(d):
                reason = "no gap the ball can reach from where it lands"
    else:
        exits = [s == GAP for s in upper]
        for rel in rel_angles:
            shifted = turned(lower, rel)
            landing, dropped = landings(shifted, exits, [False] * CELLS, after, -1)
            if not any(landing):
                reason = f"every spot the ball can reach on it from the gaps above is deadly (turn {rel})"
                break
            if last:
                continue
            b, d = exits_of(shifted, landing, dropped, bounce)
            if not any(b) and not any(d):
                reason = f"no gap the ball can reach from where it lands (turn {rel})"
                break
    cache[key] = reason
    return reason


def to_int(text, what):
    t = text.strip(" \t")
    try:
        return int(t) if t else 0
    except ValueError:
        raise InputError(f"{what} is not an integer: {text!r}") from None


def parse_manual(text, what):
    entries = [e for e in text.split("#")] if text else []
    if len(entries) < 3:
        return None
    out = []
    current = (1, 1, 0.0)
    for e in entries:
        fields = e.split(":")
        if len(fields) >= 3:
            try:
                degree = min(6, max(1, int(fields[0])))
                current = (degree, int(fields[1]), float(fields[2]))
            except ValueError:
                raise InputError(f"{what}: manual entry {e!r} is not degree:pattern:angle") from None
        out.append(current)
    return out


def bonus(level):
    hard = min(50, (level - 50) // 5) if level > 50 else 0
    harder = min(30, (level - 150) // 10) if level > 150 else 0
    hell = min(20, (level - 300) // 20) if level > 300 else 0
    return hard, harder, hell


def read_table(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return parse_table(f.read(), path)


def parse_table(text, what):
    lines = text.splitlines()
    if not lines:
        raise InputError(f"{what}: empty")
    header = lines[0].split(",")
    rows = [line.split(",") for line in lines[1:]]
    return header, rows


def cell(header, row, name):
    if name not in header[1:]:
        return ""
    i = header.index(name, 1)
    return row[i] if i < len(row) else ""


def manual_tower(entries, pools, first, finish, what):
    tower, heights = [first], [FIRST_Y]
    y = FIRST_OFFSET
    for degree, pattern, angle in entries:
        pool_name, gap = DEGREES[degree][0], DEGREES[degree][1]
        pool = pools.get(pool_name)
        if not pool:
            raise InputError(f"{what}: pool {pool_name} has no patterns")
        index = pattern if 0 <= pattern < len(pool) else 0
        tower.append(turned(pool[index], angle))
        heights.append(y)
        y -= gap
    tower.append(finish)
    heights.append(y)
    return tower, heights


def automatic_degrees(header, row, last_row, level):
    counts = [0] * 11
    for d in range(1, 11):
        counts[d] = max(0, to_int(cell(header, row, f"degree{d}"), f"degree{d}"))
    count_row = last_row if level > 300 else row
    total = sum(max(0, to_int(cell(header, count_row, f"degree{d}"), f"degree{d}")) for d in range(1, 11))
    hard, harder, hell = bonus(level)
    total += hard + harder + hell
    counts[4] += hard
    counts[5] += harder
    counts[6] += hell
    out = []
    for d in range(1, 11):
        for _ in range(counts[d]):
            if len(out) < total:
                out.append(d)
    return out


def check(grade_set, hell, layers_dir):
    return check_tables(read_table(grade_set), read_table(hell), layers_dir)


def check_tables(grade_table, hell_table, layers_dir):
    """The blocked levels of the two tables, (header, rows) each."""
    pools_raw = load_pools(layers_dir)
    pools = {name: [spots(p) for p in patterns] for name, patterns in pools_raw.items()}
    first = spots(load_pattern(os.path.join(layers_dir, "first.txt")))
    finish = spots(load_pattern(os.path.join(layers_dir, "finish.txt")))
    problems = []
    cache = {}

    header, rows = grade_table
    for r, row in enumerate(rows, start=1):
        what = f"GradeSet.csv level {r}"
        entries = parse_manual(cell(header, row, "manual"), what)
        if entries:
            tower, heights = manual_tower(entries, pools, first, finish, what)
            blocked = first_blocked(tower, heights)
            if blocked:
                problems.append(f"{what} layer {blocked[0]}: {blocked[1]}")
            continue
        degrees = automatic_degrees(header, row, rows[-1], r - 1)
        # Layer k above layer k + 1: the first layer, the generated ones, the finish.
        layer_pools = [[first]] + [pools.get(DEGREES[d][0], []) for d in degrees] + [[finish]]
        gaps = [FIRST_Y - FIRST_OFFSET] + [DEGREES[d][1] for d in degrees]
        steps = [(0, 0)] + [(DEGREES[d][2], DEGREES[d][3]) for d in degrees[:-1]] + [(90, 179)]
        if GAP not in first:
            problems.append(f"{what} layer 0: no gap as wide as the ball")
            continue
        for k in range(len(layer_pools) - 1):
            lo, hi = steps[k]
            rel = [0] if hi == 0 else [s * t for t in range(lo, hi + 1) for s in (1, -1)]
            reason = None
            for upper in layer_pools[k]:
                for lower in layer_pools[k + 1]:
                    reason = reason or pair_blocked(upper, lower, gaps[k], rel, cache,
                                                    last=k + 2 == len(layer_pools))
            if not layer_pools[k + 1]:
                reason = "its pattern pool is empty"
            if reason:
                problems.append(f"{what} layer {k + 1}: {reason}")
                break

    header, rows = hell_table
    for r, row in enumerate(rows, start=1):
        what = f"GradeSetHell.csv stage {r}"
        entries = parse_manual(cell(header, row, "manual"), what) or [(1, 1, 0.0)] * 3
        tower, heights = manual_tower(entries, pools, first, finish, what)
        blocked = first_blocked(tower, heights)
        if blocked:
            problems.append(f"{what} layer {blocked[0]}: {blocked[1]}")
    return problems


def main(argv):
    args = {"--grade-set": os.path.join(RESOURCES, "GradeSet.csv"),
            "--hell": os.path.join(RESOURCES, "GradeSetHell.csv"),
            "--layers": os.path.join(RESOURCES, "Layers"), "--expect": None}
    rest = argv[1:]
    while rest:
        if rest[0] not in args or len(rest) < 2:
            print(f"usage: {argv[0]} [--grade-set FILE] [--hell FILE] [--layers DIR] [--expect FILE]",
                  file=sys.stderr)
            return 2
        args[rest[0]] = rest[1]
        rest = rest[2:]
    try:
        problems = check(args["--grade-set"], args["--hell"], args["--layers"])
    except (OSError, InputError) as error:
        print(f"check_solvability: {error}", file=sys.stderr)
        return 2
    if args["--expect"]:
        try:
            with open(args["--expect"], encoding="utf-8") as f:
                expected = [line.rstrip("\n") for line in f if line.strip()]
        except OSError as error:
            print(f"check_solvability: {error}", file=sys.stderr)
            return 2
        if problems == expected:
            print(f"check_solvability: the {len(expected)} expected levels are blocked")
            return 0
        print("check_solvability: blocked levels differ from " + args["--expect"] + ":\n  " +
              "\n  ".join(problems or ["(none)"]), file=sys.stderr)
        return 1
    for p in problems:
        print(f"check_solvability: cannot be passed: {p}", file=sys.stderr)
    if problems:
        return 1
    print(f"check_solvability: every level can be passed (turn limit {turn_per_frame():.1f} degrees a frame, "
          f"{bounce_cells()} per bounce, {fall_cells(15.0)} per 15-unit fall)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
