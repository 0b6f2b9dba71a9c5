#!/usr/bin/env python3
"""Generates the game's comma-separated tables into assets/Resources.

    python3 tools/gen_tables.py          write the tables
    python3 tools/gen_tables.py --check  regenerate in memory and compare with
                                         the committed files (exit 1 on any
                                         difference); the committed tables'
                                         solvability is check_solvability.py's

The output is deterministic (fixed seed, standard library only). Every table
is validated before anything is written; a violation stops the run with a
message and exit status 2.
"""

import math
import os
import random
import sys

import check_solvability

SEED = 20240917
HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(os.path.dirname(HERE), "assets", "Resources")

LEVEL_ROWS = 300
POOL_SIZE = 10          # patterns per pool the scene provides (indices 0..9)
MANUAL_DEGREES = range(1, 7)
MIN_TALL_TOWER = 13     # layers from level index 9 on (random picks need 13)


class TableError(Exception):
    pass


def fail(table, message):
    raise TableError(f"{table}: {message}")


# ---------------------------------------------------------------- helpers

def manual_text(entries):
    """entries: (degree, pattern, angle) tuples -> "d:p:a#d:p:a#..."."""
    parts = []
    for degree, pattern, angle in entries:
        angle_text = f"{angle:g}" if isinstance(angle, float) else str(angle)
        parts.append(f"{degree}:{pattern}:{angle_text}")
    return "#".join(parts)


def spiral(count, degrees, start_angle, step, patterns):
    """A hand-made run: angles turn by `step`, degree and pattern cycle."""
    entries = []
    angle = start_angle
    for k in range(count):
        degree = degrees[min(len(degrees) - 1, k * len(degrees) // count)]
        entries.append((degree, patterns[k % len(patterns)], angle % 360))
        angle += step
    return entries


def zigzag(count, degrees, amplitude, patterns, offset=0):
    entries = []
    for k in range(count):
        degree = degrees[min(len(degrees) - 1, k * len(degrees) // count)]
        angle = offset + (amplitude if k % 2 else -amplitude) * (1 + k % 3)
        entries.append((degree, patterns[k % len(patterns)], angle % 360))
    return entries


def allocate(total, weights):
    """Splits `total` layers over degrees by weight (largest remainder)."""
    s = sum(weights)
    raw = [total * w / s for w in weights]
    counts = [int(math.floor(r)) for r in raw]
    order = sorted(range(len(weights)), key=lambda d: (-(raw[d] - counts[d]), d))
    for d in order[: total - sum(counts)]:
        counts[d] += 1
    return counts


# ---------------------------------------------------------------- GradeSet

# Tutorial levels: short, straight, forgiving; then a few hand-made towers.
TUTORIAL = {
    0: [(1, 0, 0), (1, 1, 30), (1, 2, 60), (1, 0, 90), (1, 1, 120), (1, 2, 150)],
    # No deadly piece before level 3: a new player meets the first one there.
    1: [(1, 0, 0), (1, 3, 40), (1, 1, 80), (1, 7, 120), (1, 8, 165), (1, 2, 210), (1, 1, 250)],
    2: [(1, 2, 0), (1, 0, 45), (2, 1, 100), (2, 3, 150), (1, 4, 200), (2, 5, 250), (2, 0, 300), (1, 1, 345)],
}

HAND_MADE = {
    19: spiral(16, [1, 2, 2, 3], 0, 35, [0, 2, 4, 6, 8]),
    49: zigzag(18, [2, 3, 3, 4], 40, [1, 3, 5, 7, 9]),
}


def level_type(i):
    n = i + 1  # the level as shown
    if i < 10 or i in HAND_MADE:
        return 0
    if n % 20 == 13:
        return 2  # dig level
    if n % 7 == 0:
        return 1  # challenge level
    return 0


def level_total(i, rng):
    """Layers of the automatic layout, before the game's own level bonus."""
    if i < 9:
        return 6 + i * 6 // 8  # 6 .. 12
    t = (i - 9) / (LEVEL_ROWS - 1 - 9)
    base = 13 + 11 * t ** 0.9
    cycle = [0, 1, 1, 2, 0, 1, 2, 3, 1, -1][i % 10]  # a breather now and then
    total = int(round(base + cycle * 0.8 + rng.choice([-1, 0, 0, 1])))
    return max(MIN_TALL_TOWER, total)


def level_degrees(i, total, rng):
    """Layers per degree 1..10: easy ones on top, harder ones below."""
    if i < 9:
        h = i / 30
    else:
        h = min(1.0, 0.25 + 0.75 * ((i - 9) / 200) ** 0.8)
        h = max(0.0, h + [0, 0.02, 0.04, 0.06, -0.03, 0.02, 0.05, 0.08, 0.03, -0.06][i % 10])
        if level_type(i) == 1:
            h += 0.12  # a challenge level bites harder than its neighbours
    centre = 1 + 4.0 * h
    spread = 0.9 + 0.4 * h
    weights = [math.exp(-((d - centre) ** 2) / (2 * spread * spread)) for d in MANUAL_DEGREES]
    if i < 10:  # the first levels stay within the three easiest pools
        weights = [w if d <= 3 else 0.0 for d, w in zip(MANUAL_DEGREES, weights)]
    counts = allocate(total, weights)
    if counts[0] == 0:  # always a warm-up layer on top
        hardest = max(range(6), key=lambda d: (counts[d], d))
        counts[hardest] -= 1
        counts[0] += 1
    extra = [0, 0, 0, 0]  # degrees 7..10: hard layers at the foot of the tower
    # Only beyond the levels that easing reaches: easing moves degree 7 to
    # the hell pool, which would make an eased tower harder.
    if i >= 100 and i % 4 == 1:
        take = 2 if counts[5] >= 2 else 1
        moved = min(take, counts[3])
        counts[3] -= moved
        extra[0] += moved
    return counts + extra


# Levels from DESIGNED_FROM on are laid out by the generator ("manual"):
# the game adds up to 50 hard and 30 harder layers to automatic layouts
# past level 50, which no table value can take back, and a tower of 60 and
# more layers is neither a 20-60 s level nor one a regular player finishes.
# The generator draws those towers the way the game's automatic layout
# would (pools by degree, easy ones on top, turn steps from the degree's
# range), but from a difficulty that rises smoothly with the level, and it
# picks patterns by their deadly share. Each such level is one fixed tower.
DESIGNED_FROM = 50  # level index (level 51 as shown)

# Difficulty (0 to about 1) of levels DESIGNED_FROM..299, at the corners of a
# piecewise-linear curve (level index, difficulty), measured against the
# target curve in assets/Resources/Balance/curve_target.csv with the
# balance report (README, balance section).
DIFFICULTY = [(50, 0.45), (62, 0.55), (87, 0.575), (112, 0.635), (137, 0.66), (162, 0.74), (187, 0.77),
              (212, 0.80), (237, 0.85), (262, 0.915), (287, 0.925), (299, 0.945)]
CHALLENGE_STEP = 0.045  # challenge levels: this much harder than the curve
DIG_STEP = 0.07         # dig levels


def difficulty(i):
    points = DIFFICULTY
    if i <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if i <= x1:
            return y0 + (y1 - y0) * (i - x0) / (x1 - x0)
    return points[-1][1]


def deadly_order(pool_spots):
    """Pattern indices 0..POOL_SIZE-1 of a pool, fewest deadly cells first."""
    count = [sum(1 for c in spots if c == check_solvability.DEADLY) for spots in pool_spots[:POOL_SIZE]]
    return sorted(range(len(count)), key=lambda p: (count[p], p))


def designed_layers(i, d, rng, orders):
    """(degree, pattern, angle) of each layer of a designed tower of difficulty d."""
    count = int(round(15 + 13 * d + [0, 1, 0, 2, -1, 1, 0, 2, 1, -2][i % 10] * 0.6))
    count = max(MIN_TALL_TOWER, count)
    # Layers per degree by weight: harder towards the foot of the tower.
    weights = [0.0] * len(MANUAL_DEGREES)
    for k in range(count):
        e = min(1.0, max(0.0, d + 0.3 * (k / (count - 1) - 0.5)))
        centre = 1.4 + 4.4 * e
        for g in MANUAL_DEGREES:
            weights[g - 1] += math.exp(-((g - centre) ** 2) / (2 * 0.75 ** 2))
    degrees = [g for g, n in zip(MANUAL_DEGREES, allocate(count, weights)) for _ in range(n)]
    entries = []
    angle = 0
    for degree in degrees:
        order = orders[degree]
        # A rank among the pool's patterns by deadly share, around the difficulty.
        centre = min(1.0, d) * (len(order) - 1)
        rank = int(round(min(len(order) - 1, max(0, rng.gauss(centre, 1.2)))))
        entries.append((degree, order[rank], angle % 360))
        lo, hi = check_solvability.DEGREES[degree][2], check_solvability.DEGREES[degree][3]
        angle += (1 if rng.randint(-5, 4) >= 0 else -1) * rng.randint(lo, hi)
    return entries


def fall_pairs(entries, spots):
    """For each layer above the next: (share of its gap cells over a deadly
    cell of the next layer, share over a cell the ball may land on)."""
    layers = [check_solvability.turned(spots[degree][pattern], angle) for degree, pattern, angle in entries]
    out = []
    for upper, lower in zip(layers, layers[1:]):
        gaps = [c for c in range(check_solvability.CELLS) if upper[c] == check_solvability.GAP]
        if not gaps:
            continue
        deadly = sum(1 for c in gaps if lower[c] == check_solvability.DEADLY) / len(gaps)
        out.append((deadly, 1.0 - deadly))
    return out


DESIGN_DRAWS = 31         # towers drawn per level; the most typical one is kept
BLIND_LANDING = 0.25      # a gap that lands the ball on a deadly spot this often or more is blind

# Levels the balance report measured far harder than their neighbours (the
# target curve's cliff rule), by level as shown, with the draw that replaces
# the tower: 1 the second most typical, 2 the third, ... The bot's play
# finds traps the two measures above do not see; redrawing one level
# leaves every other level's tower as it is.
REDRAWN = {55: 1, 66: 1, 71: 1, 74: 1, 112: 1, 115: 1, 117: 1, 135: 1, 138: 2, 143: 1, 146: 1, 148: 3,
           157: 1, 166: 1, 172: 1, 205: 1, 206: 1, 214: 1, 241: 1, 242: 1, 249: 2, 258: 1, 276: 1, 281: 1,
           295: 1, 297: 1}


def designed_level(i, d, pools):
    """The most typical of a few towers drawn for level index i: first the
    median count of blind falls (through a gap over almost nothing but deadly
    spots, where the player must turn the tower during the fall), then the
    median danger (how often a fall lands on a deadly spot, summed over the
    tower). One unlucky draw then cannot make a level much harder than its
    neighbours."""
    spots, orders = pools
    drawn = []
    for c in range(DESIGN_DRAWS):
        # A random source of its own per level: retuning one level's
        # difficulty leaves the towers of the others as they are.
        entries = designed_layers(i, d, random.Random(SEED * 1000 + i * 64 + c), orders)
        pairs = fall_pairs(entries, spots)
        blind = sum(1 for p in pairs if p[1] < 1.0 - BLIND_LANDING)
        drawn.append((blind, sum(p[0] for p in pairs), c, entries))
    typical = sorted(t[0] for t in drawn)[len(drawn) // 2]
    nearest = min(abs(t[0] - typical) for t in drawn)
    kept = sorted((t for t in drawn if abs(t[0] - typical) == nearest), key=lambda t: (t[1], t[2]))
    best = kept[len(kept) // 2]
    # The rest in order of how close they come to it.
    rest = sorted((t for t in drawn if t is not best),
                  key=lambda t: (abs(t[0] - best[0]), abs(t[1] - best[1]), t[2]))
    return ([best] + rest)[REDRAWN.get(i + 1, 0)][3]


def pool_spots():
    """{degree: (spots of each pattern)} and {degree: patterns by deadly share}."""
    pools = check_solvability.load_pools(os.path.join(RESOURCES, "Layers"))
    spots = {d: [check_solvability.spots(p) for p in pools[check_solvability.DEGREES[d][0]]] for d in MANUAL_DEGREES}
    return spots, {d: deadly_order(spots[d]) for d in MANUAL_DEGREES}


def grade_set(rng):
    header = ["level", "type", "color", "manual"] + [f"degree{d}" for d in range(1, 11)] + ["boost"]
    rows = []
    pools = pool_spots()
    for i in range(LEVEL_ROWS):
        kind = level_type(i)
        manual = ""
        if i >= DESIGNED_FROM and i not in TUTORIAL:
            d = difficulty(i) + (CHALLENGE_STEP if kind == 1 else DIG_STEP if kind == 2 else 0.0)
            entries = designed_level(i, d, pools)
            manual = manual_text(entries)
            degrees = [sum(1 for e in entries if e[0] == g) for g in MANUAL_DEGREES] + [0, 0, 0, 0]
        else:
            total = level_total(i, rng)
            if i in TUTORIAL:
                manual = manual_text(TUTORIAL[i])
            elif i in HAND_MADE:
                manual = manual_text(HAND_MADE[i])
            degrees = level_degrees(i, total, rng)
        special = kind != 0 or i in HAND_MADE
        color = 1 + (i * 7) % 9 if special else 0
        if i < 10:
            boosts = 0
        elif kind == 1:
            boosts = 1
        elif sum(degrees) >= 20 or rng.random() < 0.15:
            boosts = 1
        else:
            boosts = 0
        rows.append([str(i + 1), str(kind), str(color), manual] + [str(c) for c in degrees] + [f"0#0#{boosts}"])
    # Levels past 300 take their layer count from row 300: keep it the largest.
    sums = [sum(int(c) for c in r[4:14]) for r in rows]
    top = max(sums)
    if sums[-1] < top:
        last = rows[-1]
        last[4 + 3] = str(int(last[4 + 3]) + top - sums[-1])
    return header, rows


# ---------------------------------------------------------------- GradeSetHell

# Hell stages: harder than the last levels (the target curve says by how
# much). Each is a designed tower of difficulty `d` (above the levels' top of
# about 1) whose turns follow the stage's shape: a spiral turns by `step`
# every layer, a zigzag swings by `step` times 1 to 3 either way; a few
# degrees of seeded jitter keep the ball from falling through a straight
# run of gaps. (name, description, shape, step, d, type, theme, boosts)
HELL_STAGES = [
    ("Ember Steps", "A warm-up of quick turns", "spiral", 95, 1.30, 0, 1, 1),
    ("Ash Spiral", "Keep turning the same way", "spiral", 120, 1.35, 0, 2, 1),
    ("Cinder Gate", "Gaps that swing left and right", "zigzag", 60, 1.40, 0, 3, 1),
    ("Smoke Tower", "Tall and narrow", "spiral", -110, 1.45, 1, 4, 2),
    ("Lava Rings", "Deadly rims everywhere", "zigzag", 75, 1.50, 0, 5, 1),
    ("Burning Stair", "One slip and it is over", "spiral", 135, 1.55, 0, 6, 1),
    ("Magma Drop", "Long falls between narrow gaps", "zigzag", 85, 1.60, 1, 7, 2),
    ("Furnace", "Hot all the way down", "spiral", 150, 1.65, 0, 8, 2),
    ("Obsidian Maze", "Read the tower before you fall", "zigzag", 95, 1.70, 0, 9, 1),
    ("Devil Stairs", "The last gift of boosts", "spiral", -160, 1.75, 1, 10, 3),
    ("Crimson Core", "Few safe plates remain", "zigzag", 110, 1.80, 0, 11, 1),
    ("Hellfire Crown", "Only the bravest reach the end", "spiral", 170, 1.90, 1, 12, 2),
]


def hell_layers(n, shape, step, d, orders):
    rng = random.Random(SEED * 7000 + n)
    entries = designed_layers(n, d, rng, orders)
    out = []
    for k, (degree, pattern, _) in enumerate(entries):
        if shape == "spiral":
            angle = step * k
        else:
            angle = (step if k % 2 else -step) * (1 + k % 3)
        out.append((degree, pattern, (angle + rng.randint(-15, 15)) % 360))
    return out


def grade_set_hell():
    header = ["stage", "name", "desc", "manual", "type", "color", "boost"]
    rows = []
    _, orders = pool_spots()
    for n, (name, desc, shape, step, d, kind, theme, boosts) in enumerate(HELL_STAGES, start=1):
        entries = hell_layers(n, shape, step, d, orders)
        rows.append([str(n), name, desc, manual_text(entries), str(kind), str(theme), f"0#0#{boosts}"])
    return header, rows


# ---------------------------------------------------------------- skin

# skinid: (open, level, dig, days, material, cash). Skins 6 and 7 come from
# pumpkin pieces (9 and 66, the counts the pumpkin tip shows); days and cash
# skins are granted by shop bundles.
SKINS = {
    0: (1, 0, 0, 0, 0, "0"),
    1: (1, 5, 0, 0, 0, "0"),
    2: (1, 12, 0, 0, 0, "0"),
    3: (1, 20, 0, 0, 0, "0"),
    4: (1, 0, 50, 0, 0, "0"),
    5: (1, 30, 0, 0, 0, "0"),
    6: (1, 0, 0, 0, 9, "0"),
    7: (1, 0, 0, 0, 66, "0"),
    8: (1, 45, 0, 0, 0, "0"),
    9: (1, 0, 200, 0, 0, "0"),
    10: (1, 0, 0, 3, 0, "0"),
    11: (1, 60, 0, 0, 0, "0"),
    12: (1, 0, 0, 0, 0, "0.99"),
    13: (1, 80, 0, 0, 0, "0"),
    14: (1, 0, 500, 0, 0, "0"),
    15: (1, 0, 0, 7, 0, "0"),
    16: (1, 100, 0, 0, 0, "0"),
    17: (1, 0, 0, 0, 0, "1.99"),
    18: (1, 150, 0, 0, 0, "0"),
    19: (1, 0, 1000, 0, 0, "0"),
}


def skin_table():
    header = ["cell", "skinid", "open", "level", "dig", "days", "material", "cash", "name", "desc"]
    rows = []
    for cell, skinid in enumerate(sorted(SKINS), start=1):
        opened, level, dig, days, material, cash = SKINS[skinid]
        rows.append([str(cell), str(skinid), str(opened), str(level), str(dig), str(days), str(material), cash,
                     f"SKIN_NAME_{skinid}", f"SKIN_DESC_{skinid}"])
    return header, rows


# ---------------------------------------------------------------- variable

# FailBlessCount 1: "FailCount" holds the deaths of the last attempt only
# (it is reset whenever a level is built), and easing needs more than
# 2 x FailBlessCount of them. With 1, dying a third time in one attempt
# (after two revives, which a new player's 3 revive money pays) eases the
# next try; 2 would need five deaths in a single attempt.
VARIABLES = [
    ("SpiritMax", 30), ("RespiritTime", 300), ("RemoveADPrice", 0), ("ADForSpirit", 5),
    ("SpiritTradeRate1", 0), ("SpiritTradeRate2", 0), ("SpiritTradeRate3", 0), ("ADForRevive", 3),
    ("ReviveTradeRate1", 0), ("ReviveTradeRate2", 0), ("ReviveTradeRate3", 0), ("EnterUseSpirit", 1),
    ("FinishGiveSpirit", 1), ("ADForSpiritMax", 0), ("ADForReviveMax", 0), ("ReviveConfirm", 0),
    ("DaySpirit", 10), ("ReviveRate", 0), ("ProtectLevel", 0), ("FailBlessCount", 1),
    ("PumpinBoxCount", 3), ("ShowNoadsCount", 0), ("SkinTestCount", 0), ("GiftStartLevel", 0),
    ("GiftShowTime", 0), ("ADForReviveLev", 5),
]

VARIABLE_ORDER = [
    "SpiritMax", "RespiritTime", "RemoveADPrice", "ADForSpirit", "SpiritTradeRate1", "SpiritTradeRate2",
    "SpiritTradeRate3", "ADForRevive", "ReviveTradeRate1", "ReviveTradeRate2", "ReviveTradeRate3",
    "EnterUseSpirit", "FinishGiveSpirit", "ADForSpiritMax", "ADForReviveMax", "ReviveConfirm", "DaySpirit",
    "ReviveRate", "ProtectLevel", "FailBlessCount", "PumpinBoxCount", "ShowNoadsCount", "SkinTestCount",
    "GiftStartLevel", "GiftShowTime", "ADForReviveLev",
]


def variable_table():
    return ["name", "value"], [[name, str(value)] for name, value in VARIABLES]


# ---------------------------------------------------------------- pumpin

# Row number = outcome: 1 fireworks, 2 Boost, 3 Flash, 4 stamina,
# 5 fireworks, 6 a piece of skin 6 (else 7), 7 a piece of skin 7.
PUMPKIN = [("fireworks", 15), ("boost", 20), ("flash", 15), ("spirit", 15), ("fireworks2", 5),
           ("frank", 18), ("vampire", 12)]


def pumpkin_table():
    return ["outcome", "rate"], [[name, str(rate)] for name, rate in PUMPKIN]


# ---------------------------------------------------------------- gifts and seven days

REWARDS = ["noad", "coin", "crown", "spirit", "revive", "infiniteSpirit", "infiniteRevive", "skin"]
GIFT_COLUMNS = ["nid"] + REWARDS + ["time", "limit", "daycount", "type", "seead", "usemoney", "usespirit",
                                    "usecoin", "usecrown", "storetype", "storetype_subtype", "img", "version"]

# type: 0 everyday bundles, 1 and 2 ad bundles, 3 no-ads bundles, 4 never
# listed (the limited-time offer, bundles 12 and 18).
GIFTS = [
    dict(label="stamina pack", nid=1, spirit=5, usecoin=100, type=0, storetype="coin", img=1),
    dict(label="revive pack", nid=2, revive=3, usecoin=150, type=0, storetype="coin", img=1),
    dict(label="traveller", nid=3, spirit=10, revive=2, usecrown=5, type=0, storetype="crown", img=2),
    dict(label="coin chest", nid=4, coin=500, usecrown=10, type=0, storetype="crown", img=2),
    dict(label="endless stamina", nid=5, infiniteSpirit=1, usemoney="4.99", type=0, storetype="iap", img=3),
    dict(label="endless revive", nid=6, infiniteRevive=1, usemoney="4.99", type=0, storetype="iap", img=3),
    dict(label="no ads", nid=7, noad=1, usemoney="2.99", type=3, storetype="iap", img=3),
    dict(label="no ads deluxe", nid=8, noad=1, coin=1000, revive=5, usemoney="5.99", type=3, storetype="iap",
         img=3),
    dict(label="ad stamina", nid=9, spirit=3, seead=1, type=1, storetype="ad"),
    dict(label="ad revive", nid=10, revive=2, seead=2, type=2, limit=5, storetype="ad"),
    dict(label="calendar skin", nid=11, skin=11, usecrown=30, type=0, limit=1, storetype="crown", img=2),
    dict(label="offer one", nid=12, noad=1, coin=2000, usemoney="0.99", type=4, limit=1, storetype="iap", img=3),
    dict(label="weekly skin", nid=13, skin=16, usecrown=60, type=0, limit=1, storetype="crown", img=2),
    dict(label="retired bundle", nid=14, coin=50, usecoin=10, type=0, storetype="coin", version=110),
    dict(label="gem skin", nid=15, skin=13, usemoney="0.99", type=0, limit=1, storetype="iap", img=3),
    dict(label="royal skin", nid=16, skin=18, usemoney="1.99", type=0, limit=1, storetype="iap", img=3),
    dict(label="crown pouch", nid=17, crown=5, coin=100, usespirit=5, type=0, storetype="spirit", img=1),
    dict(label="offer two", nid=18, infiniteRevive=1, revive=10, usemoney="1.99", type=4, limit=1,
         storetype="iap", img=3),
]


def gift_table():
    header = ["bundle"] + GIFT_COLUMNS
    rows = []
    for gift in GIFTS:
        row = [gift["label"]]
        for col in GIFT_COLUMNS:
            if col == "usemoney":
                row.append(gift.get(col, "0"))
            elif col == "storetype":
                row.append(gift.get(col, "none"))
            elif col == "version":
                row.append(str(gift.get(col, 121)))
            else:
                row.append(str(gift.get(col, 0)))
        rows.append(row)
    return header, rows


# Day 1..7 then the repeating reward. Every day shows stamina and revive money.
SEVEN_DAYS = [
    dict(spirit=10, revive=3), dict(spirit=10, revive=1), dict(spirit=10, revive=1, coin=100),
    dict(spirit=10, revive=2), dict(spirit=10, revive=1, crown=2), dict(spirit=10, revive=2),
    dict(spirit=20, revive=3, crown=5), dict(spirit=10, revive=1),
]


def seven_day_table():
    header = ["day"] + REWARDS
    rows = []
    for day, reward in enumerate(SEVEN_DAYS, start=1):
        rows.append([str(day)] + [str(reward.get(col, 0)) for col in REWARDS])
    return header, rows


# ---------------------------------------------------------------- validation

def is_int(text):
    t = text.strip(" \t")
    if t[:1] in "+-":
        t = t[1:]
    return t.isdigit() and t.isascii()


def is_decimal(text):
    t = text.strip(" \t")
    if t[:1] in "+-":
        t = t[1:]
    if t.count(".") > 1 or not t:
        return False
    digits = t.replace(".", "")
    return digits.isdigit() and digits.isascii()


def check_cells(table, header, rows):
    for r, row in enumerate([header] + rows):
        if len(row) != len(header):
            fail(table, f"row {r} has {len(row)} cells, the header {len(header)}")
        for c, cell in enumerate(row):
            if any(ch in cell for ch in ",\r\n"):
                fail(table, f"row {r} column {c} holds a comma or a line break: {cell!r}")
    names = header[1:]
    if len(set(names)) != len(names):
        fail(table, "duplicate column names")


def col(header, row, name):
    return row[header.index(name)]


def int_col(table, header, row, name, r, lo=None, hi=None):
    text = col(header, row, name)
    if not is_int(text):
        fail(table, f"row {r} column {name!r} is not an integer: {text!r}")
    value = int(text)
    if (lo is not None and value < lo) or (hi is not None and value > hi):
        fail(table, f"row {r} column {name!r} = {value} is outside {lo}..{hi}")
    return value


def check_manual(table, r, text, min_entries):
    if text == "":
        return 0
    entries = text.split("#")
    if len(entries) < 3:
        fail(table, f"row {r} manual layout has {len(entries)} entries, at least 3 needed")
    if len(entries) < min_entries:
        fail(table, f"row {r} manual layout has {len(entries)} layers, at least {min_entries} needed")
    for e, entry in enumerate(entries):
        fields = entry.split(":")
        if len(fields) != 3:
            fail(table, f"row {r} manual entry {e} {entry!r} is not degree:pattern:angle")
        degree, pattern, angle = fields
        if not is_int(degree) or int(degree) not in MANUAL_DEGREES:
            fail(table, f"row {r} manual entry {e}: degree {degree!r} is not 1..6")
        if not is_int(pattern) or not 0 <= int(pattern) < POOL_SIZE:
            fail(table, f"row {r} manual entry {e}: pattern {pattern!r} is not 0..{POOL_SIZE - 1}")
        if not is_decimal(angle):
            fail(table, f"row {r} manual entry {e}: angle {angle!r} is not a decimal number")
    return len(entries)


def check_boost(table, r, text):
    fields = text.split("#")
    if len(fields) != 3 or not all(is_int(f) for f in fields) or int(fields[2]) < 0:
        fail(table, f"row {r} boost {text!r} is not a#b#N with N >= 0")
    return int(fields[2])


def validate_grade_set(header, rows):
    table = "GradeSet.csv"
    check_cells(table, header, rows)
    if len(rows) != LEVEL_ROWS:
        fail(table, f"{len(rows)} data rows, {LEVEL_ROWS} expected")
    sums = []
    for r, row in enumerate(rows, start=1):
        level = r - 1
        int_col(table, header, row, "type", r, 0, 2)
        int_col(table, header, row, "color", r, 0, 9)
        degrees = [int_col(table, header, row, f"degree{d}", r, 0) for d in range(1, 11)]
        sums.append(sum(degrees))
        manual_count = check_manual(table, r, col(header, row, "manual"), MIN_TALL_TOWER if level >= 9 else 3)
        check_boost(table, r, col(header, row, "boost"))
        layers = manual_count or sum(degrees)
        if level >= 9 and layers < MIN_TALL_TOWER:
            fail(table, f"row {r} builds {layers} layers, at least {MIN_TALL_TOWER} from level index 9 on")
        if layers < 6:
            fail(table, f"row {r} builds {layers} layers; pickups need at least 6")
        if level < 9 and layers > 12:
            fail(table, f"row {r} is an early level but builds {layers} layers")
        if level < 10 and any(degrees[3:]):
            fail(table, f"row {r} is an early level but uses degree 4 and up")
        if level <= 49 and any(degrees[6:]):
            fail(table, f"row {r}: degrees 7-10 on a level that easing reaches")
    if sums[-1] != max(sums):
        fail(table, "row 300 must have the largest layer count (levels past 300 take their count from it)")
    # Trend: each block of 50 levels is on average at least as long as the one before.
    blocks = [sum(sums[b:b + 50]) / 50 for b in range(0, LEVEL_ROWS, 50)]
    if any(later < earlier for earlier, later in zip(blocks, blocks[1:])):
        fail(table, f"layer counts do not trend up: {blocks}")


def validate_hell(header, rows):
    table = "GradeSetHell.csv"
    check_cells(table, header, rows)
    for name in ["name", "desc", "manual", "type", "color", "boost"]:
        if name not in header[1:]:
            fail(table, f"column {name!r} missing")
    if not 1 <= len(rows) <= 19:
        fail(table, f"{len(rows)} stages, 1 to 19 allowed")
    for r, row in enumerate(rows, start=1):
        if not col(header, row, "name") or not col(header, row, "desc"):
            fail(table, f"row {r} has an empty name or description")
        check_manual(table, r, col(header, row, "manual"), 3)
        int_col(table, header, row, "type", r, 0, 1)
        int_col(table, header, row, "color", r, 0, 14)
        check_boost(table, r, col(header, row, "boost"))


def validate_skins(header, rows):
    table = "skin.csv"
    check_cells(table, header, rows)
    if len(rows) != 20:
        fail(table, f"{len(rows)} skins, 20 expected")
    seen = set()
    for r, row in enumerate(rows, start=1):
        skinid = int_col(table, header, row, "skinid", r, -1, 19)
        if skinid >= 0 and skinid in seen:
            fail(table, f"row {r} repeats skin {skinid}")
        seen.add(skinid)
        int_col(table, header, row, "open", r, 0, 1)
        level, dig, days, material = (int_col(table, header, row, n, r, 0) for n in ["level", "dig", "days", "material"])
        cash = col(header, row, "cash")
        if not is_decimal(cash) or float(cash) < 0:
            fail(table, f"row {r} cash {cash!r} is not a decimal number >= 0")
        if skinid > 0 and not (level or dig or days or material or float(cash)):
            fail(table, f"row {r}: skin {skinid} has no way to be obtained")
        if col(header, row, "name") != f"SKIN_NAME_{skinid}" or col(header, row, "desc") != f"SKIN_DESC_{skinid}":
            fail(table, f"row {r}: name and desc must be the keys SKIN_NAME_{skinid} and SKIN_DESC_{skinid}")
    by_id = {int(col(header, row, "skinid")): row for row in rows}
    if int(col(header, by_id[6], "material")) != 9 or int(col(header, by_id[7], "material")) != 66:
        fail(table, "the pumpkin skins 6 and 7 need 9 and 66 pieces (the counts the game's tip shows)")


def validate_variables(header, rows):
    table = "variable.csv"
    check_cells(table, header, rows)
    names = [row[0] for row in rows]
    if names != VARIABLE_ORDER:
        fail(table, f"variables are not the 26 rows in their fixed order: {names}")
    values = {}
    for r, row in enumerate(rows, start=1):
        if not is_int(row[1]):
            fail(table, f"row {r} value {row[1]!r} is not an integer")
        values[row[0]] = int(row[1])
    for name in ["SpiritMax", "RespiritTime"]:
        if values[name] <= 0:
            fail(table, f"{name} must be above 0")
    if values["FailBlessCount"] < 0 or values["PumpinBoxCount"] < 0:
        fail(table, "FailBlessCount and PumpinBoxCount must not be negative")


def validate_pumpkin(header, rows):
    table = "pumpin.csv"
    check_cells(table, header, rows)
    if len(rows) != 7:
        fail(table, f"{len(rows)} outcomes, 7 expected (rows 1..7)")
    rates = [int_col(table, header, row, "rate", r, 0) for r, row in enumerate(rows, start=1)]
    if sum(rates) == 0:
        fail(table, "all weights are 0")


def validate_gifts(header, rows):
    table = "GiftShop.csv"
    check_cells(table, header, rows)
    seen = set()
    text_columns = {"storetype", "usemoney"}
    for r, row in enumerate(rows, start=1):
        for name in GIFT_COLUMNS:
            if name not in text_columns:
                int_col(table, header, row, name, r, 0)
        nid = int(col(header, row, "nid"))
        if nid > 19 or nid in seen:
            fail(table, f"row {r}: bundle id {nid} repeats or is outside 0..19")
        seen.add(nid)
        if not is_decimal(col(header, row, "usemoney")):
            fail(table, f"row {r}: usemoney is not a decimal number")
        skin = int(col(header, row, "skin"))
        if skin > 20:
            fail(table, f"row {r}: skin reward {skin} is not a skin id + 1")
        if not any(int(col(header, row, name)) for name in REWARDS):
            fail(table, f"row {r}: the bundle grants nothing")
        if int(col(header, row, "type")) not in range(0, 5):
            fail(table, f"row {r}: type is not 0..4")


def validate_shop_skins(skins, gifts):
    """Skins that unlock by login days or by cash are granted by a bundle."""
    (sheader, srows), (gheader, grows) = skins, gifts
    granted = {int(col(gheader, row, "skin")) - 1: row for row in grows if int(col(gheader, row, "skin")) > 0}
    for row in srows:
        skinid = int(col(sheader, row, "skinid"))
        days, cash = int(col(sheader, row, "days")), float(col(sheader, row, "cash"))
        if not (days or cash):
            continue
        bundle = granted.get(skinid)
        if bundle is None or int(col(gheader, bundle, "version")) <= 120 or int(col(gheader, bundle, "type")) == 4:
            fail("GiftShop.csv", f"no listed bundle grants skin {skinid}, which unlocks by days or cash")
        if cash and float(col(gheader, bundle, "usemoney")) != cash:
            fail("GiftShop.csv", f"the bundle of skin {skinid} does not cost its price {cash}")


def validate_seven_days(header, rows):
    table = "Activity7day.csv"
    check_cells(table, header, rows)
    if len(rows) != 8:
        fail(table, f"{len(rows)} rows, 8 expected (days 1..7 and the repeating reward)")
    for r, row in enumerate(rows, start=1):
        for name in REWARDS:
            int_col(table, header, row, name, r, 0)
        if int(col(header, row, "spirit")) <= 0 or int(col(header, row, "revive")) <= 0:
            fail(table, f"row {r}: every day shows a stamina and a revive money amount")


# ---------------------------------------------------------------- output

def render(header, rows):
    return "".join(",".join(row) + "\n" for row in [header] + rows)


def build(check_playable=True):
    rng = random.Random(SEED)
    tables = {}
    outlines = [
        ("GradeSet.csv", grade_set(rng), validate_grade_set),
        ("GradeSetHell.csv", grade_set_hell(), validate_hell),
        ("skin.csv", skin_table(), validate_skins),
        ("variable.csv", variable_table(), validate_variables),
        ("pumpin.csv", pumpkin_table(), validate_pumpkin),
        ("GiftShop.csv", gift_table(), validate_gifts),
        ("shop skins", (skin_table(), gift_table()), validate_shop_skins),
        ("Activity7day.csv", seven_day_table(), validate_seven_days),
    ]
    for name, table, validate in outlines:
        validate(*table)
        if name.endswith(".csv"):
            tables[name] = render(*table)
    # Every level must be playable to its finish with the committed layer patterns.
    # A --check run leaves this out: equal tables are the committed ones, which
    # check_solvability.py checks on its own (it takes a minute or two).
    if not check_playable:
        return tables
    try:
        blocked = check_solvability.check_tables(
            check_solvability.parse_table(tables["GradeSet.csv"], "GradeSet.csv"),
            check_solvability.parse_table(tables["GradeSetHell.csv"], "GradeSetHell.csv"),
            os.path.join(RESOURCES, "Layers"))
    except (OSError, check_solvability.InputError) as error:
        raise TableError(f"solvability check: {error}") from None
    if blocked:
        raise TableError("a layer cannot be passed: " + "; ".join(blocked[:5]) +
                         (f" (and {len(blocked) - 5} more)" if len(blocked) > 5 else ""))
    return tables


def main(argv):
    check = "--check" in argv[1:]
    unknown = [a for a in argv[1:] if a != "--check"]
    if unknown:
        print(f"usage: {argv[0]} [--check]", file=sys.stderr)
        return 2
    try:
        tables = build(check_playable=not check)
    except TableError as error:
        print(f"gen_tables: invalid table: {error}", file=sys.stderr)
        return 2
    if check:
        stale = []
        for name, text in tables.items():
            path = os.path.join(RESOURCES, name)
            try:
                with open(path, "r", encoding="utf-8", newline="") as f:
                    committed = f.read()
            except OSError:
                committed = None
            if committed != text:
                stale.append(name)
        if stale:
            print("gen_tables: committed tables differ from the generator: " + ", ".join(stale) +
                  " (run python3 tools/gen_tables.py)", file=sys.stderr)
            return 1
        print(f"gen_tables: {len(tables)} tables agree with the generator")
        return 0
    os.makedirs(RESOURCES, exist_ok=True)
    for name, text in tables.items():
        with open(os.path.join(RESOURCES, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
    print(f"gen_tables: wrote {len(tables)} tables to {RESOURCES}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
