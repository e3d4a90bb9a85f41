"""Draws the game's UI sprites from simple shapes into assets/Sprites/: one PNG and one sprite descriptor
(image, 9-slice border) per sprite, and their catalog addresses "Sprites/<Name>".

Shapes are signed distance functions in pixels (y down, as the PNG stores rows); a pixel well inside or
outside a shape is decided by its centre, a pixel on an edge by 4x4 samples. Pure standard library and
the same bytes on every run: `python3 tools/ui/make_sprites.py`.
"""

import argparse
import json
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SAMPLES = 4  # per axis, on edge pixels
EDGE = 0.75  # distance (pixels) beyond which a pixel centre decides alone


# ---- colours and paints ----

def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def solid(colour):
    return lambda x, y: colour


def vertical(top, bottom, y0, y1):
    """Top colour at y0, bottom colour at y1."""
    def paint(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return paint


# ---- shapes: (distance function, bounding box x0, y0, x1, y1) ----

class Shape:
    def __init__(self, sdf, box):
        self.sdf = sdf
        self.box = box

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: min(a(x, y), b(x, y)), union_box(self.box, other.box))

    def __sub__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), b(x, y)), self.box)

    def moved(self, dx, dy):
        f = self.sdf
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))

    def grown(self, r):
        f = self.sdf
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: f(x, y) - r, (x0 - r, y0 - r, x1 + r, y1 + r))


def union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # Scaled distance: exact enough for anti-aliasing at these sizes.
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k, (cx - rx, cy - ry, cx + rx, cy + ry))


def ring(cx, cy, r, width):
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2,
                 (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return Shape(sdf, (x0, y0, x1, y1))


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
    return math.hypot(x - ax - dx * t, y - ay - dy * t)


def capsule(ax, ay, bx, by, width):
    r = width / 2
    return Shape(lambda x, y: segment_distance(x, y, ax, ay, bx, by) - r,
                 (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polyline(points, width):
    shape = capsule(*points[0], *points[1], width)
    for a, b in zip(points[1:], points[2:]):
        shape = shape | capsule(*a, *b, width)
    return shape


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        d = min(segment_distance(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def star_points(cx, cy, outer, inner, tips=5, turn=-90.0):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / tips)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc(cx, cy, r, width, start, end):
    """A ring from `start` to `end` degrees (0 right, y down so 90 is below), round-capped."""
    def sdf(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx))
        span = (end - start) % 360
        if (a - start) % 360 <= span:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        ends = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t))) for t in (start, end)]
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return Shape(sdf, (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def half_plane_below(y0):
    """Everything below the line y = y0 (larger y)."""
    return Shape(lambda x, y: y0 - y, (-1e9, y0, 1e9, 1e9))


# ---- the canvas ----

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, shape, paint):
        sdf = shape.sdf
        x0, y0, x1, y1 = shape.box
        step = 1.0 / SAMPLES
        offsets = [(i + 0.5) * step for i in range(SAMPLES)]
        for py in range(max(0, int(y0) - 1), min(self.h, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(x0) - 1), min(self.w, int(math.ceil(x1)) + 1)):
                d = sdf(px + 0.5, py + 0.5)
                if d > EDGE:
                    continue
                if d < -EDGE:
                    coverage = 1.0
                else:
                    inside = sum(1 for oy in offsets for ox in offsets if sdf(px + ox, py + oy) < 0)
                    coverage = inside / (SAMPLES * SAMPLES)
                if coverage > 0:
                    self.blend(px, py, paint(px + 0.5, py + 0.5), coverage)

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        dst = self.px[y * self.w + x]
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = (c * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def shadowed(self, shape, paint, dy=4, alpha=0.28):
        """The shape over a soft darker copy of itself, offset down."""
        self.fill(shape.moved(0, dy).grown(1), solid((0, 0, 0, alpha)))
        self.fill(shape, paint)

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if a <= 0:
                    rows.extend((0, 0, 0, 0))
                else:
                    rows.extend(min(255, max(0, int(v * 255 + 0.5))) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


# ---- palette ----

WHITE = rgb("#FFFFFF")
INK = rgb("#1E2440")
GOLD_LIGHT, GOLD, GOLD_DARK = rgb("#FFE27A"), rgb("#FFC21A"), rgb("#D98A00")
RED, RED_DARK = rgb("#FF5A5F"), rgb("#C8283C")
BLUE_LIGHT, BLUE, BLUE_DARK = rgb("#6FD0FF"), rgb("#2F9BFF"), rgb("#1A5FC7")
GREEN_LIGHT, GREEN, GREEN_DARK = rgb("#8CF06A"), rgb("#3DC85A"), rgb("#1E8F3E")
ORANGE_LIGHT, ORANGE, ORANGE_DARK = rgb("#FFC65C"), rgb("#FF8F1F"), rgb("#D4570B")
GREY_LIGHT, GREY, GREY_DARK = rgb("#D9DDE5"), rgb("#A9B0BE"), rgb("#737B8C")
PURPLE, PURPLE_DARK = rgb("#A66BFF"), rgb("#6A3BD1")
WOOD, WOOD_DARK = rgb("#B86B32"), rgb("#7A3F1A")


# ---- the sprites: each returns (canvas, border or None) ----

def white():
    c = Canvas(4, 4)
    c.fill(rounded_rect(0, 0, 4, 4, 0.001), solid(WHITE))
    return c, None


def ui_black():
    c = Canvas(4, 4)
    c.fill(rounded_rect(0, 0, 4, 4, 0.001), solid(rgb("#000000", 0.62)))
    return c, None


def panel(face_top, face_bottom, edge):
    def draw():
        c = Canvas(96, 96)
        c.fill(rounded_rect(2, 4, 94, 94, 26), solid((0, 0, 0, 0.22)))
        c.fill(rounded_rect(2, 2, 94, 90, 26), solid(edge))
        c.fill(rounded_rect(5, 5, 91, 87, 23), vertical(face_top, face_bottom, 5, 87))
        return c, (32, 32, 32, 32)
    return draw


def button(light, face, dark):
    def draw():
        c = Canvas(160, 96)
        c.fill(rounded_rect(2, 8, 158, 94, 30), solid((0, 0, 0, 0.25)))
        c.fill(rounded_rect(2, 2, 158, 90, 30), solid(dark))
        c.fill(rounded_rect(2, 2, 158, 80, 30), vertical(light, face, 2, 80))
        # A gloss on the upper half.
        c.fill(rounded_rect(14, 8, 146, 34, 13), solid((1, 1, 1, 0.28)))
        return c, (40, 40, 40, 40)
    return draw


def bar_background():
    c = Canvas(72, 40)
    c.fill(rounded_rect(0, 0, 72, 40, 20), solid(rgb("#11162B", 0.85)))
    c.fill(rounded_rect(2, 2, 70, 38, 18), solid(rgb("#2A3152", 0.9)))
    return c, (20, 20, 20, 20)


def bar_fill():
    c = Canvas(72, 40)
    c.fill(rounded_rect(3, 3, 69, 37, 17), vertical(WHITE, rgb("#C9CED8"), 3, 37))
    c.fill(rounded_rect(9, 7, 63, 17, 5), solid((1, 1, 1, 0.55)))
    return c, (20, 20, 20, 20)


def round_frame():
    c = Canvas(128, 128)
    c.fill(ring(64, 66, 56, 12), solid((0, 0, 0, 0.25)))
    c.fill(ring(64, 64, 56, 12), vertical(GOLD_LIGHT, GOLD_DARK, 2, 126))
    c.fill(ring(64, 64, 51, 2), solid((1, 1, 1, 0.45)))
    return c, None


def coin():
    c = Canvas(128, 128)
    c.fill(circle(64, 68, 56), solid(GOLD_DARK))
    c.fill(circle(64, 62, 56), vertical(GOLD_LIGHT, GOLD, 6, 118))
    c.fill(ring(64, 62, 42, 6), solid(GOLD_DARK))
    c.fill(polygon(star_points(64, 64, 26, 11)), solid(GOLD_DARK))
    c.fill(polygon(star_points(64, 61, 26, 11)), solid(GOLD_LIGHT))
    c.fill(arc(64, 62, 48, 5, 200, 250), solid((1, 1, 1, 0.7)))
    return c, None


def oil():
    c = Canvas(128, 128)
    drop = circle(64, 80, 36) | polygon([(64, 8), (96.5, 64), (31.5, 64)])
    c.shadowed(drop.grown(5), solid(WHITE))
    c.fill(drop, vertical(rgb("#5A4E7A"), rgb("#1F1A2E"), 8, 116))
    c.fill(arc(64, 80, 24, 7, 160, 215), solid((1, 1, 1, 0.6)))
    return c, None


def star(filled):
    def draw():
        c = Canvas(128, 128)
        shape = polygon(star_points(64, 68, 60, 25))
        if filled:
            c.shadowed(shape, solid(GOLD_DARK))
            c.fill(polygon(star_points(64, 68, 50, 20)), vertical(GOLD_LIGHT, GOLD, 14, 110))
        else:
            c.fill(shape, solid(rgb("#20263F", 0.85)))
            c.fill(polygon(star_points(64, 68, 50, 20)), solid(rgb("#4A5272", 0.9)))
        return c, None
    return draw


def lock():
    c = Canvas(128, 128)
    c.fill(arc(64, 50, 26, 12, 180, 360) | capsule(38, 50, 38, 62, 12) | capsule(90, 50, 90, 62, 12),
           solid(GREY_LIGHT))
    body = rounded_rect(22, 56, 106, 120, 14)
    c.shadowed(body, vertical(GOLD_LIGHT, GOLD_DARK, 56, 120))
    c.fill(circle(64, 82, 10) | polygon([(58, 84), (70, 84), (73, 104), (55, 104)]), solid(rgb("#6B3F00")))
    return c, None


def chest(open_):
    def draw():
        c = Canvas(128, 128)
        base = rounded_rect(14, 60, 114, 118, 10)
        c.shadowed(base, vertical(WOOD, WOOD_DARK, 60, 118))
        c.fill(rounded_rect(14, 60, 114, 70, 4), solid(GOLD))
        c.fill(rounded_rect(20, 60, 30, 118, 3) | rounded_rect(98, 60, 108, 118, 3), solid(GOLD_DARK))
        if open_:
            c.fill(ellipse(64, 60, 46, 12), solid(GOLD_LIGHT))
            for sx, sy in ((44, 40), (64, 30), (84, 42)):
                c.fill(polygon(star_points(sx, sy, 9, 3.5, 4, 0)), solid(WHITE))
            lid = polygon([(18, 52), (110, 52), (104, 14), (24, 14)])
            c.fill(lid, vertical(rgb("#8A4A20"), WOOD_DARK, 14, 52))
            c.fill(rounded_rect(18, 44, 110, 52, 3), solid(GOLD))
        else:
            lid = rounded_rect(10, 26, 118, 66, 16)
            c.fill(lid, vertical(rgb("#D9894A"), WOOD, 26, 66))
            c.fill(rounded_rect(20, 26, 30, 66, 3) | rounded_rect(98, 26, 108, 66, 3), solid(GOLD_DARK))
            c.fill(rounded_rect(52, 54, 76, 82, 6), solid(GOLD))
            c.fill(circle(64, 66, 4), solid(rgb("#6B3F00")))
        return c, None
    return draw


def chevron(points):
    def draw():
        c = Canvas(128, 128)
        c.shadowed(polyline(points, 22), solid(WHITE))
        return c, None
    return draw


def back_arrow():
    c = Canvas(128, 128)
    c.shadowed(polyline([(56, 28), (26, 60), (56, 92)], 20) | capsule(30, 60, 100, 60, 20), solid(WHITE))
    return c, None


def close_x():
    c = Canvas(128, 128)
    c.shadowed(capsule(34, 34, 94, 94, 22) | capsule(94, 34, 34, 94, 22), solid(WHITE))
    return c, None


def tick():
    c = Canvas(128, 128)
    c.shadowed(polyline([(24, 66), (52, 94), (104, 36)], 22), solid(WHITE))
    return c, None


# Cars: 256x128 side views facing right, white bodies to be tinted, glass and wheels drawn in.
GLASS = rgb("#BFD9F0")
TYRE, HUB = rgb("#262A36"), rgb("#C9CED8")


def wheels(c, xs, y, r):
    for x in xs:
        c.fill(circle(x, y, r), solid(TYRE))
        c.fill(circle(x, y, r * 0.45), solid(HUB))


def sedan():
    c = Canvas(256, 128)
    body = rounded_rect(10, 60, 246, 100, 16) | polygon([(62, 64), (92, 26), (170, 26), (206, 64)]).grown(6)
    c.shadowed(body, solid(WHITE))
    c.fill(polygon([(76, 62), (98, 34), (130, 34), (130, 62)]) | polygon([(140, 62), (140, 34), (166, 34),
                                                                            (192, 62)]), solid(GLASS))
    c.fill(rounded_rect(228, 68, 244, 78, 4), solid(GOLD_LIGHT))
    wheels(c, (62, 196), 100, 22)
    return c, None


def sports_car():
    c = Canvas(256, 128)
    body = polygon([(8, 78), (24, 62), (96, 52), (132, 30), (176, 30), (218, 56), (248, 68), (250, 96),
                    (8, 98)]).grown(3)
    c.shadowed(body, solid(WHITE))
    c.fill(polygon([(110, 52), (136, 36), (172, 36), (200, 54)]), solid(GLASS))
    c.fill(polygon([(4, 60), (30, 60), (30, 68), (4, 70)]), solid(WHITE))
    c.fill(rounded_rect(232, 68, 248, 76, 3), solid(GOLD_LIGHT))
    wheels(c, (60, 200), 98, 21)
    return c, None


def truck():
    c = Canvas(256, 128)
    body = rounded_rect(6, 22, 170, 96, 8) | rounded_rect(174, 40, 250, 96, 10) | \
        polygon([(176, 42), (206, 20), (226, 20), (248, 52)]).grown(4)
    c.shadowed(body, solid(WHITE))
    c.fill(polygon([(196, 46), (212, 28), (224, 28), (240, 46)]), solid(GLASS))
    c.fill(rounded_rect(14, 30, 162, 88, 5), solid(rgb("#E6EAF0")))
    wheels(c, (46, 90, 212), 100, 19)
    return c, None


# Mode icons, 128x128, coloured.

def mode_distance():
    c = Canvas(128, 128)
    c.shadowed(capsule(30, 18, 30, 116, 8), solid(GREY_LIGHT))
    flag = polygon([(34, 20), (108, 20), (108, 72), (34, 72)])
    c.shadowed(flag, solid(WHITE))
    for row in range(4):
        for col in range(6):
            if (row + col) % 2 == 0:
                x, y = 34 + col * 74 / 6, 20 + row * 13
                c.fill(rounded_rect(x, y, x + 74 / 6, y + 13, 0.001), solid(INK))
    return c, None


def mode_time():
    c = Canvas(128, 128)
    c.shadowed(circle(64, 68, 52), solid(BLUE_DARK))
    c.fill(circle(64, 68, 42), solid(WHITE))
    c.fill(rounded_rect(54, 6, 74, 18, 4) | capsule(64, 14, 64, 22, 8), solid(BLUE_DARK))
    for i in range(12):
        a = math.radians(i * 30)
        c.fill(circle(64 + 34 * math.cos(a), 68 + 34 * math.sin(a), 2.5), solid(GREY))
    c.fill(capsule(64, 68, 64, 38, 7), solid(INK))
    c.fill(capsule(64, 68, 86, 80, 6), solid(RED))
    c.fill(circle(64, 68, 6), solid(INK))
    return c, None


def small_car(c, x, y, body, shade):
    car = rounded_rect(x, y + 18, x + 64, y + 42, 9) | polygon([(x + 14, y + 20), (x + 22, y + 4), (x + 44, y + 4),
                                                                  (x + 54, y + 20)]).grown(3)
    c.shadowed(car, vertical(body, shade, y, y + 42), dy=3)
    c.fill(polygon([(x + 20, y + 19), (x + 25, y + 8), (x + 41, y + 8), (x + 48, y + 19)]), solid(GLASS))
    wheels(c, (x + 16, x + 48), y + 42, 8)


def mode_overtake():
    c = Canvas(128, 128)
    small_car(c, 8, 64, GREY_LIGHT, GREY)
    small_car(c, 56, 20, RED, RED_DARK)
    c.fill(polyline([(34, 50), (48, 36), (62, 50)], 8).moved(-14, -8), solid(GREEN))
    return c, None


def mode_checkpoint():
    c = Canvas(128, 128)
    posts = rounded_rect(14, 30, 28, 118, 5) | rounded_rect(100, 30, 114, 118, 5)
    c.shadowed(posts, vertical(GREY_LIGHT, GREY_DARK, 30, 118))
    banner = rounded_rect(8, 16, 120, 50, 10)
    c.shadowed(banner, vertical(ORANGE_LIGHT, ORANGE, 16, 50))
    c.fill(polyline([(46, 33), (58, 43), (82, 22)], 7), solid(WHITE))
    return c, None


def mode_race():
    c = Canvas(128, 128)
    c.fill(ring(30, 38, 16, 8) | ring(98, 38, 16, 8), solid(GOLD_DARK))
    cup = (circle(64, 30, 38) & half_plane_below(30)) | rounded_rect(26, 12, 102, 34, 4)
    c.shadowed(cup, vertical(GOLD_LIGHT, GOLD, 12, 68))
    c.fill(rounded_rect(56, 64, 72, 92, 3), solid(GOLD_DARK))
    c.shadowed(rounded_rect(34, 90, 94, 114, 6), vertical(WOOD, WOOD_DARK, 90, 114))
    c.fill(polygon(star_points(64, 36, 15, 6)), solid(WHITE))
    return c, None


def mode_crash():
    c = Canvas(128, 128)
    c.shadowed(polygon(star_points(64, 64, 60, 34, 9, -80)), vertical(RED, RED_DARK, 4, 124))
    c.fill(polygon(star_points(64, 64, 40, 22, 9, -60)), solid(ORANGE))
    c.fill(polygon(star_points(64, 64, 22, 12, 7, -90)), solid(GOLD_LIGHT))
    return c, None


def mode_keep_speed():
    c = Canvas(128, 128)
    c.shadowed(arc(64, 76, 48, 14, 150, 30), solid(GREY_LIGHT))
    c.fill(arc(64, 76, 48, 14, 150, 230), solid(GREEN))
    c.fill(arc(64, 76, 48, 14, 232, 310), solid(GOLD))
    c.fill(arc(64, 76, 48, 14, 312, 30), solid(RED))
    c.fill(capsule(64, 76, 88, 40, 8), solid(INK))
    c.fill(circle(64, 76, 11), solid(INK))
    c.fill(circle(64, 76, 4), solid(WHITE))
    return c, None


def mode_combo():
    c = Canvas(128, 128)
    link = rounded_rect(-34, -15, 34, 15, 15)
    hole = rounded_rect(-22, -5, 22, 5, 5)

    def rotated(shape, degrees, dx, dy):
        a = math.radians(degrees)
        cs, sn = math.cos(a), math.sin(a)
        f = shape.sdf
        return Shape(lambda x, y: f((x - dx) * cs + (y - dy) * sn, -(x - dx) * sn + (y - dy) * cs),
                     (dx - 40, dy - 40, dx + 40, dy + 40))
    first = rotated(link - hole, -45, 44, 84)
    second = rotated(link - hole, -45, 84, 44)
    c.shadowed(first, vertical(GREY_LIGHT, GREY_DARK, 54, 114))
    c.shadowed(second, vertical(GREY_LIGHT, GREY_DARK, 14, 74))
    # The first link passes over the second at one of their two crossings, so they read as linked.
    c.fill(first & Shape(lambda x, y: x - y, first.box) & circle(64, 64, 24), vertical(GREY_LIGHT, GREY_DARK, 54, 114))
    return c, None


def mode_segment():
    c = Canvas(128, 128)
    c.shadowed(rounded_rect(6, 40, 122, 88, 14), solid(rgb("#2A3152")))
    colours = (GREEN, GREEN, GOLD, GREY)
    for i, colour in enumerate(colours):
        x = 14 + i * 26
        c.fill(rounded_rect(x, 48, x + 22, 80, 6), solid(colour))
    return c, None


def mode_endless():
    c = Canvas(128, 128)

    def lemniscate(t):
        s = math.sin(t)
        d = 1 + s * s
        return 64 + 48 * math.cos(t) / d, 64 + 48 * math.sin(t) * math.cos(t) / d
    points = [lemniscate(2 * math.pi * i / 72) for i in range(73)]
    c.shadowed(polyline(points, 16), vertical(rgb("#C79BFF"), PURPLE_DARK, 30, 98))
    return c, None


def mode_point():
    c = Canvas(128, 128)
    c.shadowed(circle(64, 64, 54), solid(RED))
    c.fill(circle(64, 64, 42), solid(WHITE))
    c.fill(circle(64, 64, 30), solid(RED))
    c.fill(circle(64, 64, 18), solid(WHITE))
    c.fill(circle(64, 64, 8), solid(RED))
    return c, None


# Speaker portraits, 256x256: a head and shoulders on a round tinted backdrop, one look per speaker.
SKIN, SKIN_SHADE = rgb("#F2C8A0"), rgb("#D9A57A")


def portrait(backdrop, hair, jacket, long_hair=False, visor=False, beard=False):
    def draw():
        c = Canvas(256, 256)
        c.shadowed(circle(128, 128, 120), vertical(backdrop[0], backdrop[1], 8, 248), dy=5)
        inside = circle(128, 128, 112)
        c.fill(inside & (ellipse(128, 262, 92, 76)), vertical(jacket[0], jacket[1], 186, 250))
        c.fill(inside & rounded_rect(112, 160, 144, 196, 10), solid(SKIN_SHADE))
        if long_hair:
            c.fill(inside & rounded_rect(70, 70, 186, 200, 40), solid(hair))
        c.fill(ellipse(128, 124, 50, 58), vertical(SKIN, SKIN_SHADE, 70, 182))
        c.fill((circle(128, 100, 54) & Shape(lambda x, y: y - 104, (70, 40, 186, 110))) |
               ellipse(128, 76, 52, 30), solid(hair))
        for x in (108, 148):
            c.fill(circle(x, 128, 6), solid(INK))
            c.fill(circle(x + 2, 126, 2), solid(WHITE))
        c.fill(arc(128, 146, 16, 5, 30, 150), solid(rgb("#A04A3A")))
        if visor:
            c.fill(rounded_rect(80, 112, 176, 138, 12), solid(rgb("#1E2440", 0.85)))
            c.fill(rounded_rect(88, 116, 124, 122, 3), solid((1, 1, 1, 0.5)))
        if beard:
            c.fill(ellipse(128, 166, 40, 22) - ellipse(128, 150, 16, 8), solid(hair))
        return c, None
    return draw


# HUD: the pause glyph, a video's play glyph, the count-down ring and its glow, the shield and the
# markers of the progress strip.

def pause_bars():
    c = Canvas(128, 128)
    c.shadowed(capsule(46, 32, 46, 96, 22) | capsule(82, 32, 82, 96, 22), solid(WHITE))
    return c, None


def play_glyph():
    c = Canvas(128, 128)
    c.shadowed(polygon([(40, 26), (104, 64), (40, 102)]), solid(WHITE))
    return c, None


def count_ring():
    c = Canvas(256, 256)
    c.fill(ring(128, 128, 108, 22), solid(WHITE))
    return c, None


def glow():
    c = Canvas(256, 256)
    for i in range(12):
        c.fill(circle(128, 128, 124 - i * 8), solid((1, 1, 1, 0.09)))
    return c, None


def shield():
    c = Canvas(128, 128)
    outline = polygon([(64, 10), (110, 26), (106, 70), (64, 118), (22, 70), (18, 26)])
    c.shadowed(outline, solid(WHITE))
    c.fill(polygon([(64, 24), (96, 35), (93, 67), (64, 102)]), solid(rgb("#000000", 0.18)))
    return c, None


def hud_dot():
    c = Canvas(64, 64)
    c.fill(circle(32, 34, 28), solid((0, 0, 0, 0.3)))
    c.fill(circle(32, 32, 28), solid(WHITE))
    c.fill(circle(32, 32, 18), solid(rgb("#000000", 0.2)))
    c.fill(circle(32, 32, 14), solid(WHITE))
    return c, None


SPRITES = {
    "White": white,
    "UIBlack": ui_black,
    "PanelRound": panel(rgb("#FFFFFF"), rgb("#E6EBF5"), rgb("#C5CDE0")),
    "PanelDark": panel(rgb("#3A4470"), rgb("#262D4D"), rgb("#151A33")),
    "ButtonGreen": button(GREEN_LIGHT, GREEN, GREEN_DARK),
    "ButtonBlue": button(BLUE_LIGHT, BLUE, BLUE_DARK),
    "ButtonOrange": button(ORANGE_LIGHT, ORANGE, ORANGE_DARK),
    "ButtonGrey": button(GREY_LIGHT, GREY, GREY_DARK),
    "BarBackground": bar_background,
    "BarFill": bar_fill,
    "RoundFrame": round_frame,
    "Coin": coin,
    "Oil": oil,
    "StarFilled": star(True),
    "StarEmpty": star(False),
    "Lock": lock,
    "ChestClosed": chest(False),
    "ChestOpen": chest(True),
    "ArrowLeft": chevron([(78, 28), (46, 64), (78, 100)]),
    "ArrowRight": chevron([(50, 28), (82, 64), (50, 100)]),
    "ArrowUp": chevron([(28, 80), (64, 46), (100, 80)]),
    "ArrowBack": back_arrow,
    "Close": close_x,
    "Tick": tick,
    "Pause": pause_bars,
    "Play": play_glyph,
    "Ring": count_ring,
    "Glow": glow,
    "Shield": shield,
    "HudDot": hud_dot,
    "CarSedan": sedan,
    "CarSports": sports_car,
    "CarTruck": truck,
    "ModeDistance": mode_distance,
    "ModeTime": mode_time,
    "ModeOvertake": mode_overtake,
    "ModeCheckpoint": mode_checkpoint,
    "ModeRace": mode_race,
    "ModeCrash": mode_crash,
    "ModeKeepSpeed": mode_keep_speed,
    "ModeCombo": mode_combo,
    "ModeSegment": mode_segment,
    "ModeEndless": mode_endless,
    "ModePoint": mode_point,
    "PortraitCorra": portrait((ORANGE_LIGHT, ORANGE), rgb("#7A3F1A"), (BLUE, BLUE_DARK), long_hair=True),
    "PortraitBelvane": portrait((RED, RED_DARK), rgb("#2A2233"), (GREY_DARK, INK), visor=True),
    "PortraitTessik": portrait((GREEN_LIGHT, GREEN), rgb("#C9CED8"), (ORANGE, ORANGE_DARK), beard=True),
    "PortraitBrenn": portrait((PURPLE, PURPLE_DARK), rgb("#FFC21A"), (GREEN, GREEN_DARK)),
}


def write_json(path, value):
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def all_sprites():
    """SPRITES and those of every tools/ui/sprites/*.py (each a SPRITES dict drawn with this file's
    shapes: `from make_sprites import ...`); a name given twice is an error."""
    import importlib.util
    sprites = dict(SPRITES)
    for path in sorted((Path(__file__).resolve().parent / "sprites").glob("*.py")):
        spec = importlib.util.spec_from_file_location(f"sprites_{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for name, draw in module.SPRITES.items():
            if name in sprites:
                raise SystemExit(f"sprite {name}: drawn twice (tools/ui/sprites/{path.name})")
            sprites[name] = draw
    return sprites


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    parser.add_argument("--only", nargs="*", help="draw only these sprites (the catalog is still written whole)")
    args = parser.parse_args()
    assets = Path(args.assets)
    folder = assets / "Sprites"
    folder.mkdir(parents=True, exist_ok=True)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    catalog = {k: v for k, v in catalog.items() if not k.startswith("Sprites/")}
    for name, draw in all_sprites().items():
        if not args.only or name in args.only:
            canvas, border = draw()
            (folder / f"{name}.png").write_bytes(canvas.png())
            # A world sprite says how many of its pixels make a metre; the UI's draw one unit a pixel.
            descriptor = {"image": f"Sprites/{name}.png", "pixelsPerUnit": getattr(draw, "pixels_per_unit", 1)}
            if border:
                descriptor["border"] = list(border)
            write_json(folder / f"{name}.json", descriptor)
        catalog[f"Sprites/{name}"] = f"Sprites/{name}.json"
    write_json(assets / "catalog.json", dict(sorted(catalog.items())))


if __name__ == "__main__":
    main()
