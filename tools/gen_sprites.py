#!/usr/bin/env python3
"""Draws the interface sprites (currency icons, skin balls, buttons, icons)
into PNG files. Shapes are signed distance fields, so every edge is
anti-aliased; colours are gradients with soft shading. Python stdlib only
(PNG written with zlib + struct), deterministic.

    python3 tools/gen_sprites.py [--out DIR] [--only NAME]   (default: assets/Sprites)
    python3 tools/gen_sprites.py --app-icons packaging/icons/hicolor   (the program icon)
"""

import argparse
import math
import os
import struct
import zlib

import generated_manifest

# ---------------------------------------------------------------- canvas


class Canvas:
    """Premultiplied RGBA floats in [0, 1], y down."""

    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def paint(self, sdf, color, bbox=None, soft=1.0, opacity=1.0):
        """Covers the shape `sdf` (pixels, negative inside) with `color`,
        a tuple or a function (x, y) -> (r, g, b, a); `soft` widens the edge."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 2), min(self.h, int(math.ceil(y1)) + 2)
        const = None if callable(color) else color
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                cx = x + 0.5
                d = sdf(cx, cy)
                cov = 0.5 - d / soft
                if cov <= 0.0:
                    continue
                if cov > 1.0:
                    cov = 1.0
                r, g, b, a = const if const else color(cx, cy)
                a *= cov * opacity
                if a <= 0.0:
                    continue
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a > 0.0:
                    r, g, b = r / a, g / a, b / a
                raw.extend(to8(v) for v in (r, g, b, a))
        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def to8(v):
    return max(0, min(255, int(round(v * 255.0))))


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1e-6, y1 - y0))


def radial(inner, outer, cx, cy, r):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


def shade_ball(base, cx, cy, r):
    """A lit sphere: highlight up left, darker rim below right."""
    light = mix(base, (1, 1, 1, base[3]), 0.55)
    dark = mix(base, (0, 0, 0, base[3]), 0.45)
    lx, ly = cx - r * 0.35, cy - r * 0.4

    def f(x, y):
        t = math.hypot(x - lx, y - ly) / (r * 1.55)
        return mix(light, base, t * 1.6) if t < 0.62 else mix(base, dark, (t - 0.62) / 0.5)
    return f

# ---------------------------------------------------------------- shapes


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return f


def rotated(sdf, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda x, y: sdf(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def polygon(points):
    n = len(points)

    def f(px, py):
        d = (px - points[0][0]) ** 2 + (py - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = px - xi, py - yi
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = py >= yi, py < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)
    return f


def capsule(ax, ay, bx, by, r):
    def f(x, y):
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        return math.hypot(px - ex * t, py - ey * t) - r
    return f


def arc(cx, cy, r, width, a0, a1):
    """A stroke along a circle from angle a0 to a1 (degrees, clockwise on screen), round caps."""
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    span = (a1 - a0) % 360.0

    def f(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx))
        if (a - a0) % 360.0 <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - width
        return min(math.hypot(x - p0[0], y - p0[1]), math.hypot(x - p1[0], y - p1[1])) - width
    return f


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def grow(sdf, amount):
    return lambda x, y: sdf(x, y) - amount


def shifted(sdf, dx, dy):
    return lambda x, y: sdf(x - dx, y - dy)


def star_points(cx, cy, outer, inner, n=5, rotation=-90.0):
    pts = []
    for k in range(n * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(rotation + 180.0 * k / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart(cx, cy, s):
    lobes = union(circle(cx - 0.5 * s, cy - 0.25 * s, 0.56 * s), circle(cx + 0.5 * s, cy - 0.25 * s, 0.56 * s))
    point = polygon([(cx - 1.02 * s, cy - 0.05 * s), (cx + 1.02 * s, cy - 0.05 * s), (cx, cy + 1.05 * s)])
    return union(lobes, grow(point, 0.0))


def drop_shadow(cv, sdf, dy=4.0, blur=5.0, alpha=0.3):
    cv.paint(shifted(sdf, 0, dy), (0, 0, 0, alpha), soft=blur)


WHITE = (1, 1, 1, 1)
GOLD = hexc("FFC93C")
GOLD_DARK = hexc("D9820F")
GOLD_LIGHT = hexc("FFF0A6")

# ---------------------------------------------------------------- currency


def coin(size=128):
    cv = Canvas(size, size)
    c, r = size / 2, size * 0.43
    body = circle(c, c, r)
    drop_shadow(cv, body)
    cv.paint(body, vgrad(hexc("FFD95A"), hexc("E89A1C"), c - r, c + r))
    cv.paint(subtract(body, circle(c, c, r * 0.8)), vgrad(hexc("FFE98A"), hexc("C9770E"), c - r, c + r))
    cv.paint(circle(c, c, r * 0.8), vgrad(hexc("F7B52E"), hexc("FFD75A"), c - r, c + r))
    emblem = polygon(star_points(c, c + r * 0.02, r * 0.52, r * 0.23))
    cv.paint(shifted(grow(emblem, 2.0), 0, 2.5), hexc("B86A0A", 0.55), soft=1.5)
    cv.paint(grow(emblem, 1.5), vgrad(hexc("FFF6C2"), hexc("FFC93C"), c - r * 0.5, c + r * 0.5))
    shine = subtract(circle(c, c, r * 0.92), circle(c + r * 0.16, c + r * 0.2, r * 0.95))
    cv.paint(shine, (1, 1, 1, 0.45))
    return cv


def diamond(size=128):
    cv = Canvas(size, size)
    s = size / 128.0
    top, mid, bot = 28 * s, 50 * s, 108 * s
    left, right = 14 * s, 114 * s
    tl, tr = 38 * s, 90 * s
    c = size / 2
    outline = polygon([(tl, top), (tr, top), (right, mid), (c, bot), (left, mid)])
    drop_shadow(cv, outline)
    cv.paint(grow(outline, 3 * s), hexc("0B4FA8"))
    facets = [
        ([(tl, top), (c, top), (c - 14 * s, mid), (left, mid)], hexc("8BEAFF")),
        ([(c, top), (tr, top), (right, mid), (c + 14 * s, mid)], hexc("4FC3F7")),
        ([(c, top), (c + 14 * s, mid), (c - 14 * s, mid)], hexc("B8F4FF")),
        ([(left, mid), (c - 14 * s, mid), (c, bot)], hexc("29A8EB")),
        ([(c - 14 * s, mid), (c + 14 * s, mid), (c, bot)], hexc("5CCBFA")),
        ([(c + 14 * s, mid), (right, mid), (c, bot)], hexc("1A7FD6")),
    ]
    for pts, col in facets:
        cv.paint(grow(polygon(pts), 0.6), col)
    sparkle = polygon(star_points(tl + 6 * s, top + 12 * s, 11 * s, 2.5 * s, 4, -90))
    cv.paint(sparkle, (1, 1, 1, 0.95))
    return cv


def crown(size=128):
    cv = Canvas(size, size)
    s = size / 128.0
    base_y, band_top = 100 * s, 84 * s
    pts = [(16 * s, 36 * s), (40 * s, 62 * s), (64 * s, 24 * s), (88 * s, 62 * s), (112 * s, 36 * s),
           (104 * s, band_top), (24 * s, band_top)]
    body = union(grow(polygon(pts), 3 * s), box(64 * s, 92 * s, 42 * s, 9 * s, 4 * s))
    drop_shadow(cv, body)
    cv.paint(grow(body, 3 * s), GOLD_DARK)
    cv.paint(body, vgrad(hexc("FFE56B"), hexc("F0A21E"), 24 * s, base_y))
    cv.paint(box(64 * s, 92 * s, 42 * s, 9 * s, 4 * s), vgrad(hexc("F7B733"), hexc("D98512"), 83 * s, 101 * s))
    for x, y in ((16, 36), (64, 24), (112, 36)):
        cv.paint(circle(x * s, y * s, 7 * s), shade_ball(hexc("FFE27A"), x * s, y * s, 7 * s))
    for x, col in ((40, "E53935"), (64, "1E88E5"), (88, "43A047")):
        cv.paint(circle(x * s, 92 * s, 5.5 * s), shade_ball(hexc(col), x * s, 92 * s, 5.5 * s))
    cv.paint(polygon([(30 * s, 72 * s), (98 * s, 72 * s), (96 * s, 76 * s), (32 * s, 76 * s)]), (1, 1, 1, 0.35))
    return cv


def stamina(size=128):
    cv = Canvas(size, size)
    s = size / 128.0
    bolt = polygon([(72 * s, 8 * s), (26 * s, 72 * s), (58 * s, 72 * s), (48 * s, 120 * s), (102 * s, 50 * s),
                    (68 * s, 50 * s)])
    drop_shadow(cv, bolt)
    cv.paint(grow(bolt, 5 * s), hexc("E0560F"))
    cv.paint(bolt, vgrad(hexc("FFF176"), hexc("FFA726"), 8 * s, 120 * s))
    cv.paint(intersect(bolt, shifted(grow(bolt, -5 * s), -4 * s, -4 * s)), (1, 1, 1, 0.3))
    return cv


def heart_icon(size=128):
    cv = Canvas(size, size)
    s = size / 128.0
    shape = heart(64 * s, 60 * s, 46 * s)
    drop_shadow(cv, shape)
    cv.paint(grow(shape, 3 * s), hexc("A3141E"))
    cv.paint(shape, vgrad(hexc("FF6B7A"), hexc("D81B38"), 20 * s, 110 * s))
    cv.paint(rotated(box(42 * s, 44 * s, 12 * s, 7 * s, 7 * s), 42 * s, 44 * s, -35), (1, 1, 1, 0.6))
    return cv


def ticket(size=128):
    cv = Canvas(size, size)
    s = size / 128.0
    body = box(64 * s, 64 * s, 52 * s, 32 * s, 8 * s)
    for y in (32, 96):
        for x in (40,):
            body = subtract(body, circle(x * s, y * s, 8 * s))
    body = rotated(body, 64 * s, 64 * s, -12)
    drop_shadow(cv, body)
    cv.paint(grow(body, 3 * s), hexc("6A1B9A"))
    cv.paint(body, vgrad(hexc("FF5E8A"), hexc("C2185B"), 28 * s, 100 * s))
    for k in range(5):
        dash = rotated(box(40 * s, (44 + k * 10) * s, 1.6 * s, 3 * s, 1.5 * s), 64 * s, 64 * s, -12)
        cv.paint(dash, (1, 1, 1, 0.8))
    cv.paint(rotated(polygon(star_points(80 * s, 64 * s, 19 * s, 8 * s)), 64 * s, 64 * s, -12), hexc("FFE082"))
    return cv

# ---------------------------------------------------------------- skins

SKINS = [
    ("plain", "FF5252"), ("plain", "FFB300"), ("plain", "66BB6A"), ("plain", "42A5F5"),
    ("stripes", "AB47BC"), ("stripes", "26C6DA"), ("halves", "EF5350"), ("halves", "5C6BC0"),
    ("dots", "FFCA28"), ("dots", "EC407A"), ("star", "29B6F6"), ("star", "FF7043"),
    ("eight", "212121"), ("beach", "FFFFFF"), ("ring", "7E57C2"), ("ring", "26A69A"),
    ("face", "FFD54F"), ("face", "81D4FA"), ("swirl", "F06292"), ("swirl", "9CCC65"),
]


def skin(index, size=128):
    kind, base_hex = SKINS[index]
    cv = Canvas(size, size)
    c, r = size / 2, size * 0.42
    ball = circle(c, c, r)
    base = hexc(base_hex)
    drop_shadow(cv, ball, dy=5, blur=6, alpha=0.28)
    cv.paint(ball, shade_ball(base, c, c, r))
    second = mix(base, WHITE, 0.75)
    if kind == "stripes":
        for k in (-1, 1):
            cv.paint(intersect(ball, rotated(box(c, c + k * r * 0.42, r * 1.2, r * 0.14), c, c, -25)),
                     shade_ball(second, c, c, r))
    elif kind == "halves":
        cv.paint(intersect(ball, lambda x, y: y - c), shade_ball(mix(base, (0.1, 0.1, 0.2, 1), 0.5), c, c, r))
        cv.paint(intersect(ball, box(c, c, r * 1.1, r * 0.08)), shade_ball(WHITE, c, c, r))
    elif kind == "dots":
        for dx, dy, rr in ((-0.4, -0.3, 0.18), (0.35, -0.4, 0.13), (0.1, 0.15, 0.2), (-0.35, 0.45, 0.12),
                           (0.55, 0.3, 0.12)):
            cv.paint(intersect(ball, circle(c + dx * r, c + dy * r, rr * r)), shade_ball(second, c, c, r))
    elif kind == "star":
        cv.paint(polygon(star_points(c, c + r * 0.05, r * 0.55, r * 0.24)), shade_ball(hexc("FFF59D"), c, c, r))
    elif kind == "eight":
        cv.paint(circle(c, c - r * 0.08, r * 0.42), shade_ball(WHITE, c, c, r))
        cv.paint(circle(c, c - r * 0.27, r * 0.13), hexc("212121"))
        cv.paint(circle(c, c + r * 0.1, r * 0.16), hexc("212121"))
        cv.paint(circle(c, c - r * 0.27, r * 0.05), WHITE)
        cv.paint(circle(c, c + r * 0.1, r * 0.07), WHITE)
    elif kind == "beach":
        colors = ("E53935", "FDD835", "1E88E5", "43A047", "FB8C00", "8E24AA")
        for k, col in enumerate(colors):
            a0 = k * 60.0 - 90.0
            wedge = polygon([(c, c), (c + 2 * r * math.cos(math.radians(a0)), c + 2 * r * math.sin(math.radians(a0))),
                             (c + 2 * r * math.cos(math.radians(a0 + 30)), c + 2 * r * math.sin(math.radians(a0 + 30)))])
            cv.paint(intersect(ball, wedge), shade_ball(hexc(col), c, c, r))
        cv.paint(circle(c, c, r * 0.14), shade_ball(WHITE, c, c, r))
    elif kind == "ring":
        cv.paint(intersect(ball, arc(c, c, r * 0.62, r * 0.12, 0, 359.9)), shade_ball(hexc("FFE082"), c, c, r))
    elif kind == "face":
        for k in (-1, 1):
            cv.paint(circle(c + k * r * 0.3, c - r * 0.12, r * 0.12), hexc("263238"))
            cv.paint(circle(c + k * r * 0.3 - r * 0.04, c - r * 0.16, r * 0.04), WHITE)
            cv.paint(circle(c + k * r * 0.55, c + r * 0.15, r * 0.1), hexc("FF8A80", 0.6), soft=2.0)
        cv.paint(arc(c, c + r * 0.02, r * 0.3, r * 0.05, 30, 150), hexc("263238"))
    elif kind == "swirl":
        for k in range(3):
            a = k * 120.0
            cv.paint(intersect(ball, arc(c + r * 0.35 * math.cos(math.radians(a)), c + r * 0.35 * math.sin(math.radians(a)),
                                         r * 0.5, r * 0.08, a + 100, a + 260)), shade_ball(second, c, c, r))
    cv.paint(intersect(ball, circle(c - r * 0.38, c - r * 0.42, r * 0.22)), (1, 1, 1, 0.55), soft=3.0)
    cv.paint(subtract(grow(ball, 1.0), ball), mix(base, (0, 0, 0, 1), 0.5))
    return cv

# ---------------------------------------------------------------- buttons and panels


def button(name, top, bottom, lip, w=192, h=96):
    cv = Canvas(w, h)
    r = 30.0
    body = box(w / 2, h / 2 - 4, w / 2 - 6, h / 2 - 10, r)
    drop_shadow(cv, body, dy=6, blur=4, alpha=0.25)
    cv.paint(shifted(body, 0, 6), hexc(lip))
    cv.paint(body, vgrad(hexc(top), hexc(bottom), 6, h - 14))
    gloss = intersect(body, box(w / 2, 20, w / 2 - 20, 9, 9))
    cv.paint(gloss, (1, 1, 1, 0.28))
    return cv


def panel(fill="FFFFFF", border="E3E8F0", size=128):
    cv = Canvas(size, size)
    body = box(size / 2, size / 2, size / 2 - 6, size / 2 - 6, 34)
    drop_shadow(cv, body, dy=4, blur=6, alpha=0.22)
    cv.paint(body, hexc(border))
    cv.paint(grow(body, -4), hexc(fill))
    return cv


def bar(kind, w=256, h=40):
    cv = Canvas(w, h)
    body = box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2)
    if kind == "bg":
        cv.paint(body, hexc("000000", 0.28))
        cv.paint(grow(body, -3), hexc("FFFFFF", 0.18))
    else:
        cv.paint(body, vgrad(hexc("9CF06B"), hexc("43B02A"), 2, h - 2))
        cv.paint(intersect(body, box(w / 2, h * 0.3, w / 2 - 10, h * 0.12, h * 0.12)), (1, 1, 1, 0.4))
    return cv


def pill(w=512, h=108):
    """A white capsule of the hint panel's proportions, tinted at run time."""
    cv = Canvas(w, h)
    cv.paint(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), WHITE)
    return cv


def disc(size=64):
    cv = Canvas(size, size)
    cv.paint(circle(size / 2, size / 2, size / 2 - 2), WHITE)
    return cv


def glow(size=128):
    cv = Canvas(size, size)
    c = size / 2
    cv.paint(circle(c, c, c), radial((1, 1, 1, 1), (1, 1, 1, 0), c, c, c), soft=1.0)
    return cv

# ---------------------------------------------------------------- line icons (white, tinted at run time)


def icon(draw, size=96):
    cv = Canvas(size, size)
    s = size / 96.0
    shapes = draw(s)
    for shape in shapes:
        cv.paint(shifted(shape, 0, 3 * s), (0, 0, 0, 0.22), soft=2.5)
    for shape in shapes:
        cv.paint(shape, WHITE)
    return cv


def icon_play(s):
    return [grow(polygon([(34 * s, 22 * s), (76 * s, 48 * s), (34 * s, 74 * s)]), 4 * s)]


def icon_pause(s):
    return [box(35 * s, 48 * s, 8 * s, 26 * s, 4 * s), box(61 * s, 48 * s, 8 * s, 26 * s, 4 * s)]


def icon_settings(s):
    c = 48 * s
    teeth = [rotated(box(c, c - 32 * s, 7 * s, 9 * s, 2.5 * s), c, c, k * 45.0) for k in range(8)]
    return [subtract(union(circle(c, c, 26 * s), *teeth), circle(c, c, 10 * s))]


def icon_home(s):
    roof = polygon([(48 * s, 14 * s), (84 * s, 46 * s), (12 * s, 46 * s)])
    house = union(grow(roof, 3 * s), box(48 * s, 60 * s, 24 * s, 22 * s, 3 * s))
    return [subtract(house, box(48 * s, 70 * s, 8 * s, 13 * s, 2 * s))]


def icon_restart(s):
    c = 48 * s
    a_end = -60.0
    tip = (c + 28 * s * math.cos(math.radians(a_end)), c + 28 * s * math.sin(math.radians(a_end)))
    head = polygon([(tip[0] - 14 * s, tip[1] - 6 * s), (tip[0] + 12 * s, tip[1] - 10 * s), (tip[0] + 2 * s, tip[1] + 14 * s)])
    return [arc(c, c, 28 * s, 6 * s, -10.0 + 30.0, a_end + 360.0 - 20.0), grow(head, 1.5 * s)]


def icon_close(s):
    return [capsule(28 * s, 28 * s, 68 * s, 68 * s, 7 * s), capsule(68 * s, 28 * s, 28 * s, 68 * s, 7 * s)]


def speaker(s):
    return grow(polygon([(16 * s, 38 * s), (30 * s, 38 * s), (50 * s, 20 * s), (50 * s, 76 * s), (30 * s, 58 * s),
                         (16 * s, 58 * s)]), 3 * s)


def icon_sound_on(s):
    return [speaker(s), arc(50 * s, 48 * s, 14 * s, 3.5 * s, -45, 45), arc(50 * s, 48 * s, 27 * s, 3.5 * s, -50, 50)]


def icon_sound_off(s):
    return [speaker(s), capsule(62 * s, 36 * s, 82 * s, 60 * s, 4 * s), capsule(82 * s, 36 * s, 62 * s, 60 * s, 4 * s)]


def note(s):
    return [circle(32 * s, 68 * s, 11 * s), circle(66 * s, 60 * s, 11 * s), box(41 * s, 44 * s, 2.5 * s, 24 * s),
            box(75 * s, 36 * s, 2.5 * s, 24 * s), grow(polygon([(41 * s, 20 * s), (77 * s, 12 * s), (77 * s, 22 * s),
                                                                 (41 * s, 30 * s)]), 1.5 * s)]


def icon_music_on(s):
    return note(s)


def icon_music_off(s):
    return note(s) + [subtract(capsule(16 * s, 16 * s, 82 * s, 82 * s, 4.5 * s), circle(-100, -100, 1))]


def icon_vibrate(s):
    phone = subtract(box(48 * s, 48 * s, 16 * s, 28 * s, 5 * s), box(48 * s, 46 * s, 10 * s, 19 * s, 2 * s))
    waves = [capsule(20 * s, 34 * s, 20 * s, 62 * s, 3 * s), capsule(76 * s, 34 * s, 76 * s, 62 * s, 3 * s),
             capsule(10 * s, 40 * s, 10 * s, 56 * s, 3 * s), capsule(86 * s, 40 * s, 86 * s, 56 * s, 3 * s)]
    return [phone, circle(48 * s, 70 * s, 2.5 * s)] + waves


def icon_shop(s):
    bag = box(48 * s, 58 * s, 28 * s, 24 * s, 6 * s)
    return [bag, subtract(arc(48 * s, 34 * s, 13 * s, 4 * s, 180, 360), box(48 * s, 60 * s, 30 * s, 26 * s))]


def icon_gift(s):
    body = box(48 * s, 62 * s, 26 * s, 20 * s, 3 * s)
    lid = box(48 * s, 38 * s, 31 * s, 8 * s, 3 * s)
    gap = box(48 * s, 52 * s, 4 * s, 34 * s)
    bows = union(rotated(box(36 * s, 22 * s, 11 * s, 5 * s, 5 * s), 48 * s, 28 * s, 25),
                 rotated(box(60 * s, 22 * s, 11 * s, 5 * s, 5 * s), 48 * s, 28 * s, -25))
    return [subtract(union(body, lid), gap), bows]


def icon_video(s):
    cam = box(40 * s, 48 * s, 26 * s, 19 * s, 5 * s)
    lens = grow(polygon([(70 * s, 40 * s), (86 * s, 30 * s), (86 * s, 66 * s), (70 * s, 56 * s)]), 2 * s)
    return [subtract(cam, grow(polygon([(33 * s, 38 * s), (49 * s, 48 * s), (33 * s, 58 * s)]), 1 * s)), lens]


def icon_lock(s):
    body = subtract(box(48 * s, 60 * s, 24 * s, 20 * s, 5 * s), capsule(48 * s, 56 * s, 48 * s, 66 * s, 4 * s))
    shackle = subtract(arc(48 * s, 38 * s, 15 * s, 5 * s, 180, 360), box(48 * s, 62 * s, 30 * s, 22 * s))
    return [body, union(shackle, box(33 * s, 40 * s, 5 * s, 4 * s), box(63 * s, 40 * s, 5 * s, 4 * s))]


def icon_check(s):
    return [capsule(22 * s, 50 * s, 40 * s, 68 * s, 7 * s), capsule(40 * s, 68 * s, 74 * s, 28 * s, 7 * s)]


def icon_star(s):
    return [grow(polygon(star_points(48 * s, 50 * s, 36 * s, 15 * s)), 2 * s)]


def icon_arrow_left(s):
    return [capsule(58 * s, 22 * s, 34 * s, 48 * s, 7 * s), capsule(34 * s, 48 * s, 58 * s, 74 * s, 7 * s)]


def icon_arrow_right(s):
    return [capsule(38 * s, 22 * s, 62 * s, 48 * s, 7 * s), capsule(62 * s, 48 * s, 38 * s, 74 * s, 7 * s)]


def icon_trophy(s):
    cup = union(intersect(circle(48 * s, 30 * s, 26 * s), box(48 * s, 42 * s, 30 * s, 16 * s)),
                box(48 * s, 22 * s, 26 * s, 8 * s))
    handles = union(arc(22 * s, 34 * s, 10 * s, 3.5 * s, 90, 270), arc(74 * s, 34 * s, 10 * s, 3.5 * s, -90, 90))
    stem = union(box(48 * s, 62 * s, 5 * s, 8 * s), box(48 * s, 76 * s, 18 * s, 5 * s, 2 * s))
    return [cup, handles, stem]


def icon_info(s):
    return [circle(48 * s, 24 * s, 7 * s), box(48 * s, 58 * s, 7 * s, 22 * s, 3 * s)]


def icon_plus(s):
    return [box(48 * s, 48 * s, 7 * s, 28 * s, 3.5 * s), box(48 * s, 48 * s, 28 * s, 7 * s, 3.5 * s)]


def icon_no_ads(s):
    ring = arc(48 * s, 48 * s, 32 * s, 6 * s, 0, 359.9)
    return [ring, capsule(26 * s, 26 * s, 70 * s, 70 * s, 5 * s)]


ICONS = {
    "icon_play": icon_play, "icon_pause": icon_pause, "icon_settings": icon_settings, "icon_home": icon_home,
    "icon_restart": icon_restart, "icon_close": icon_close, "icon_sound_on": icon_sound_on,
    "icon_sound_off": icon_sound_off, "icon_music_on": icon_music_on, "icon_music_off": icon_music_off,
    "icon_vibrate": icon_vibrate, "icon_shop": icon_shop, "icon_gift": icon_gift, "icon_video": icon_video,
    "icon_lock": icon_lock, "icon_check": icon_check, "icon_star": icon_star, "icon_arrow_left": icon_arrow_left,
    "icon_arrow_right": icon_arrow_right, "icon_trophy": icon_trophy, "icon_info": icon_info, "icon_plus": icon_plus,
    "icon_no_ads": icon_no_ads,
}


# ---------------------------------------------------------------- the program's icon (desktop menus)
# One description drawn two ways: rasterised like the sprites above, and
# written as SVG. Coordinates are on a 512 grid; paints are a colour, a
# vertical gradient or a radial gradient (both clamped at their ends, as
# SVG's default "pad" does).

APP_ICON_SIZES = (48, 64, 128, 256, 512)


def app_icon_layers():
    plate = ("vgrad", "FFE066", "F5A623", None, None)
    deadly = ("vgrad", "FF6B6B", "D81B38", None, None)
    layers = [
        ("rect", 256, 256, 240, 240, 96, ("vgrad", "5BC0FF", "6A4BC4", 16, 496)),
        ("rect", 256, 256, 224, 224, 84, ("vgrad", "7FD3FF", "7E57C2", 32, 480)),
        ("rect", 256, 305, 30, 165, 12, ("vgrad", "F4F7FB", "B8C4D6", 140, 470)),
    ]
    # Three ring layers seen from the side, each with a gap for the ball.
    for y, parts in ((200, ((120, 222, plate), (290, 392, plate))),
                     (304, ((88, 300, plate), (360, 424, deadly))),
                     (408, ((70, 162, plate), (226, 442, plate)))):
        for x0, x1, (kind, top, bottom, _, _) in parts:
            layers.append(("rect", (x0 + x1) / 2, y + 6, (x1 - x0) / 2, 26, 22, ("solid", "2E1F5E", 0.25)))
            layers.append(("rect", (x0 + x1) / 2, y, (x1 - x0) / 2, 26, 22, (kind, top, bottom, y - 26, y + 26)))
            layers.append(("rect", (x0 + x1) / 2, y - 12, (x1 - x0) / 2 - 14, 6, 6, ("solid", "FFFFFF", 0.45)))
    # The ball, dropping towards the first gap, with two speed marks above it.
    layers += [
        ("rect", 256, 62, 8, 22, 8, ("solid", "FFFFFF", 0.55)),
        ("rect", 226, 78, 7, 16, 7, ("solid", "FFFFFF", 0.4)),
        ("circle", 256, 132, 50, ("radial", "FFB3C1", "E53950", 236, 112, 70)),
        ("circle", 238, 112, 14, ("solid", "FFFFFF", 0.7)),
    ]
    return layers


def icon_paint(paint, scale):
    kind = paint[0]
    if kind == "solid":
        return hexc(paint[1], paint[2])
    if kind == "vgrad":
        return vgrad(hexc(paint[1]), hexc(paint[2]), paint[3] * scale, paint[4] * scale)
    return radial(hexc(paint[1]), hexc(paint[2]), paint[3] * scale, paint[4] * scale, paint[5] * scale)


def app_icon(size):
    cv = Canvas(size, size)
    k = size / 512.0
    for layer in app_icon_layers():
        if layer[0] == "rect":
            _, cx, cy, hw, hh, r, paint = layer
            shape = box(cx * k, cy * k, hw * k, hh * k, r * k)
            bbox = ((cx - hw) * k, (cy - hh) * k, (cx + hw) * k, (cy + hh) * k)
        else:
            _, cx, cy, r, paint = layer
            shape = circle(cx * k, cy * k, r * k)
            bbox = ((cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k)
        cv.paint(shape, icon_paint(paint, k), bbox)
    return cv


def app_icon_svg():
    defs, body = [], []

    def num(v):
        return ("%.2f" % v).rstrip("0").rstrip(".")

    for i, layer in enumerate(app_icon_layers()):
        paint = layer[-1]
        if paint[0] == "solid":
            fill = 'fill="#%s" fill-opacity="%s"' % (paint[1], num(paint[2]))
        else:
            gid = "p%d" % i
            if paint[0] == "vgrad":
                defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
                            % (gid, num(paint[3]), num(paint[4])))
            else:
                defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
                            % (gid, num(paint[3]), num(paint[4]), num(paint[5])))
            defs.append('<stop offset="0" stop-color="#%s"/><stop offset="1" stop-color="#%s"/>' % (paint[1], paint[2]))
            defs.append("</%s>" % ("linearGradient" if paint[0] == "vgrad" else "radialGradient"))
            fill = 'fill="url(#%s)"' % gid
        if layer[0] == "rect":
            _, cx, cy, hw, hh, r, _ = layer
            body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>'
                        % (num(cx - hw), num(cy - hh), num(2 * hw), num(2 * hh), num(r), fill))
        else:
            _, cx, cy, r, _ = layer
            body.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (num(cx), num(cy), num(r), fill))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n<defs>\n'
            + "\n".join(defs) + "\n</defs>\n" + "\n".join(body) + "\n</svg>\n")


def write_app_icons(out):
    """hicolor theme layout: <out>/<size>x<size>/apps/ringfall.png and scalable/apps/ringfall.svg."""
    written = []
    for size in APP_ICON_SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        written.append(os.path.join(folder, "ringfall.png"))
        with open(written[-1], "wb") as f:
            f.write(app_icon(size).png())
    folder = os.path.join(out, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    written.append(os.path.join(folder, "ringfall.svg"))
    with open(written[-1], "w", encoding="utf-8") as f:
        f.write(app_icon_svg())
    if generated_manifest.is_committed_folder(out, "packaging/icons/hicolor"):
        generated_manifest.write("app_icons", os.path.abspath(__file__), written)
    print("wrote the program icon (%s px and SVG) to %s" % (", ".join(map(str, APP_ICON_SIZES)), os.path.normpath(out)))


def all_sprites():
    sprites = {
        "coin": coin, "diamond": diamond, "crown": crown, "stamina": stamina, "heart": heart_icon,
        "ticket": ticket,
        "button_green": lambda: button("green", "7EE05A", "3DA82B", "2A7A1E"),
        "button_yellow": lambda: button("yellow", "FFD95A", "F5A623", "C27812"),
        "button_blue": lambda: button("blue", "5BC0FF", "2B7DE9", "1B58A8"),
        "button_red": lambda: button("red", "FF7A7A", "E53950", "A8213A"),
        "button_grey": lambda: button("grey", "C9D1DB", "98A4B3", "6E7A89"),
        "panel": lambda: panel(),
        "panel_dark": lambda: panel("2E3550", "4A5378"),
        "bar_bg": lambda: bar("bg"), "bar_fill": lambda: bar("fill"),
        "disc": disc, "glow": glow, "pill": pill,
    }
    for i in range(len(SKINS)):
        sprites["skin_%02d" % i] = (lambda k: lambda: skin(k))(i)
    for name, draw in ICONS.items():
        sprites[name] = (lambda d: lambda: icon(d))(draw)
    return sprites


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sprites"))
    parser.add_argument("--only", default=None, help="draw only this sprite")
    parser.add_argument("--app-icons", metavar="DIR", default=None,
                        help="write the program icon in the hicolor layout into DIR instead "
                             "(packaging/icons/hicolor)")
    args = parser.parse_args()
    if args.app_icons:
        write_app_icons(args.app_icons)
        return
    os.makedirs(args.out, exist_ok=True)
    sprites = all_sprites()
    names = [args.only] if args.only else sorted(sprites)
    for name in names:
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(sprites[name]().png())
    # The committed sprites are checked against this record (tools/check_generated.py);
    # drawing one sprite leaves it as it was, so the check asks for a whole run.
    if not args.only and generated_manifest.is_committed_folder(args.out, "assets/Sprites"):
        generated_manifest.write("sprites", os.path.abspath(__file__),
                                 [os.path.join(args.out, n + ".png") for n in names])
    print("wrote %d sprites to %s" % (len(names), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
