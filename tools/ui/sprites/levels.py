"""Sprites of the level choice: the chapter emblems and name ribbons of the carousel and the map, the
card back, and the level nodes of the map."""

import math

from make_sprites import (BLUE, BLUE_DARK, BLUE_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, GREEN_LIGHT,
                          GREY, GREY_DARK, GREY_LIGHT, INK, ORANGE, ORANGE_DARK, PURPLE, PURPLE_DARK, RED, RED_DARK,
                          WHITE, Canvas, capsule, circle, polygon, rgb, ring, rounded_rect, solid, star_points,
                          vertical)

SIZE = 256


def backdrop(c, top, bottom):
    c.fill(circle(128, 128, 120), vertical(top, bottom, 8, 248))


def framed(c):
    c.fill(ring(128, 128, 120, 8), solid(WHITE))


def skyline(c, colour, windows):
    """Blocks of buildings on the lower half, with lit windows."""
    for x, h in ((40, 80), (72, 120), (104, 96), (136, 140), (170, 90), (200, 110)):
        c.fill(rounded_rect(x, 210 - h, x + 28, 212, 3) & circle(128, 128, 118), solid(colour))
        for wy in range(int(210 - h) + 10, 200, 18):
            c.fill(rounded_rect(x + 7, wy, x + 12, wy + 7, 1), solid(windows))
            c.fill(rounded_rect(x + 16, wy, x + 21, wy + 7, 1), solid(windows))


def emblem_city():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#7FC8FF"), rgb("#2F6BC7"))
    c.fill(circle(186, 70, 22), solid(GOLD_LIGHT))
    skyline(c, rgb("#233563"), GOLD_LIGHT)
    framed(c)
    return c, None


def emblem_desert():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#FFD27A"), rgb("#FF8F3A"))
    c.fill(circle(128, 110, 40), solid(rgb("#FFF2B0")))
    c.fill(circle(70, 250, 90) & circle(128, 128, 118), solid(rgb("#E29A3C")))
    c.fill(circle(200, 260, 100) & circle(128, 128, 118), solid(rgb("#C97A22")))
    c.fill(capsule(176, 120, 176, 180, 10) | capsule(160, 150, 160, 132, 7) | capsule(192, 140, 192, 124, 7),
           solid(GREEN_DARK))
    framed(c)
    return c, None


def emblem_snow():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#CFEFFF"), rgb("#6FA8D8"))
    c.fill(polygon([(20, 210), (100, 70), (180, 210)]) & circle(128, 128, 118), solid(rgb("#5F7FA8")))
    c.fill(polygon([(100, 210), (170, 96), (240, 210)]) & circle(128, 128, 118), solid(rgb("#4A6890")))
    c.fill(polygon([(100, 70), (122, 108), (78, 108)]), solid(WHITE))
    c.fill(polygon([(170, 96), (188, 126), (152, 126)]), solid(WHITE))
    c.fill(rounded_rect(0, 200, 256, 256, 1) & circle(128, 128, 118), solid(rgb("#F4FAFF")))
    framed(c)
    return c, None


def emblem_coast():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#8CF0E6"), rgb("#1FA3B8"))
    c.fill(circle(90, 80, 26), solid(GOLD_LIGHT))
    for i, y in enumerate((150, 180, 210)):
        wave = capsule(0, y, 256, y, 10 - i)
        c.fill(wave & circle(128, 128, 118), solid(rgb("#0C6A8A") if i % 2 else WHITE))
    c.fill(capsule(180, 190, 180, 100, 5), solid(rgb("#7A3F1A")))
    c.fill(polygon([(180, 96), (226, 112), (180, 116)]) | polygon([(180, 96), (140, 114), (180, 116)]),
           solid(GREEN))
    framed(c)
    return c, None


def emblem_forest():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#B8F08C"), rgb("#2E8F4E"))
    for x, y, s in ((70, 200, 1.0), (128, 190, 1.3), (188, 205, 0.9)):
        c.fill(polygon([(x - 34 * s, y), (x, y - 110 * s), (x + 34 * s, y)]), solid(GREEN_DARK))
        c.fill(rounded_rect(x - 6, y - 4, x + 6, y + 20, 2), solid(rgb("#7A3F1A")))
    framed(c)
    return c, None


def emblem_night():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#3A2A78"), rgb("#120E33"))
    c.fill(circle(178, 72, 26) - circle(190, 64, 22), solid(GOLD_LIGHT))
    for x, y in ((60, 60), (100, 40), (130, 80), (214, 110), (40, 110)):
        c.fill(polygon(star_points(x, y, 6, 2.5)), solid(WHITE))
    skyline(c, rgb("#0A0820"), rgb("#FF6AD5"))
    framed(c)
    return c, None


def emblem_volcano():
    c = Canvas(SIZE, SIZE)
    backdrop(c, rgb("#FF9A6A"), rgb("#6A1A2A"))
    c.fill(polygon([(30, 220), (104, 96), (152, 96), (226, 220)]) & circle(128, 128, 118), solid(rgb("#3A2230")))
    c.fill(polygon([(104, 96), (152, 96), (140, 120), (116, 120)]), solid(ORANGE))
    c.fill(capsule(128, 100, 110, 150, 6) | capsule(128, 100, 150, 160, 5), solid(ORANGE))
    c.fill(circle(110, 60, 18) | circle(138, 50, 22) | circle(160, 66, 16), solid(rgb("#8A7A88")))
    framed(c)
    return c, None


def card_back():
    c = Canvas(128, 128)
    c.fill(rounded_rect(2, 6, 126, 126, 30), solid((0, 0, 0, 0.25)))
    c.fill(rounded_rect(2, 2, 126, 120, 30), solid(WHITE))
    c.fill(rounded_rect(8, 8, 120, 40, 16), solid((1, 1, 1, 0.35)))
    return c, (40, 40, 40, 40)


# Seven segments of a digit in a 40x70 box: a, b, c, d, e, f, g.
SEGMENTS = {"a": ((6, 4), (34, 4)), "b": ((36, 6), (36, 33)), "c": ((36, 37), (36, 64)), "d": ((6, 66), (34, 66)),
            "e": ((4, 37), (4, 64)), "f": ((4, 6), (4, 33)), "g": ((6, 35), (34, 35))}
DIGITS = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc"}


def name_ribbon(chapter, face, dark):
    def draw():
        c = Canvas(320, 112)
        c.fill(polygon([(0, 24), (40, 24), (40, 96), (0, 96), (18, 60)]), solid(dark))
        c.fill(polygon([(320, 24), (280, 24), (280, 96), (320, 96), (302, 60)]), solid(dark))
        c.shadowed(rounded_rect(24, 10, 296, 92, 20), vertical(face, dark, 10, 92))
        c.fill(rounded_rect(36, 16, 284, 36, 10), solid((1, 1, 1, 0.3)))
        for i in range(3):
            c.fill(polygon(star_points(70 + i * 24, 52, 10, 4)), solid(GOLD_LIGHT))
        shape = None
        for s in DIGITS[chapter]:
            (ax, ay), (bx, by) = SEGMENTS[s]
            seg = capsule(190 + ax, 16 + ay, 190 + bx, 16 + by, 9)
            shape = seg if shape is None else shape | seg
        c.shadowed(shape, solid(WHITE))
        return c, None
    return draw


def level_node(face, light, dark):
    def draw():
        c = Canvas(160, 160)
        c.fill(circle(80, 86, 72), solid((0, 0, 0, 0.3)))
        c.fill(circle(80, 80, 72), vertical(GOLD_LIGHT, GOLD_DARK, 8, 152))
        c.fill(circle(80, 80, 60), vertical(light, face, 20, 140))
        c.fill(circle(80, 80, 60) & rounded_rect(0, 0, 160, 70, 1), solid((1, 1, 1, 0.18)))
        c.fill(ring(80, 80, 60, 3), solid(dark))
        return c, None
    return draw


def path_dot():
    c = Canvas(48, 48)
    c.fill(circle(24, 26, 18), solid((0, 0, 0, 0.3)))
    c.fill(circle(24, 24, 18), solid(WHITE))
    c.fill(circle(24, 24, 11), solid(GOLD))
    return c, None


def flag_mark(filled):
    """The star flag of a map item: a pennant on a pole, gold when earned."""
    def draw():
        c = Canvas(96, 96)
        c.fill(capsule(22, 10, 22, 88, 5), solid(GREY_LIGHT))
        pennant = polygon([(26, 10), (86, 28), (26, 48)])
        if filled:
            c.shadowed(pennant, vertical(GOLD_LIGHT, GOLD, 10, 48))
            c.fill(polygon(star_points(44, 29, 9, 4)), solid(WHITE))
        else:
            c.fill(pennant, solid(rgb("#2A3152", 0.9)))
        return c, None
    return draw


CHAPTER_COLOURS = [(PURPLE, PURPLE_DARK), (BLUE, BLUE_DARK), (RED, RED_DARK), (rgb("#1ED6C0"), rgb("#0C8A80")),
                   (GREEN, GREEN_DARK), (ORANGE, ORANGE_DARK), (rgb("#B86BFF"), rgb("#6A3BD1"))]

SPRITES = {
    "RegionLogo1": emblem_city,
    "RegionLogo2": emblem_desert,
    "RegionLogo3": emblem_snow,
    "RegionLogo4": emblem_coast,
    "RegionLogo5": emblem_forest,
    "RegionLogo6": emblem_night,
    "RegionLogo7": emblem_volcano,
    "RegionBack": card_back,
    **{f"ChapterName{i + 1}": name_ribbon(i + 1, *CHAPTER_COLOURS[i]) for i in range(7)},
    "LevelNode": level_node(BLUE, BLUE_LIGHT, BLUE_DARK),
    "LevelNodeCurrent": level_node(GREEN, GREEN_LIGHT, GREEN_DARK),
    "LevelNodeLocked": level_node(GREY_DARK, GREY, INK),
    "PathDot": path_dot,
    "LevelFlagFilled": flag_mark(True),
    "LevelFlagEmpty": flag_mark(False),
}
