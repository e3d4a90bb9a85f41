"""The race's world sprites: the place badges over the rival racers."""

from make_sprites import (BLUE, BLUE_DARK, Canvas, GOLD_DARK, GOLD_LIGHT, GREY_DARK, GREY_LIGHT, ORANGE, WHITE,
                          WOOD_DARK, circle, polyline, ring, solid, vertical)

# Each digit as one stroke through points of a unit box (y down).
DIGITS = {
    1: [(0.36, 0.26), (0.56, 0.1), (0.56, 0.9)],
    2: [(0.26, 0.3), (0.36, 0.15), (0.52, 0.1), (0.68, 0.17), (0.73, 0.33), (0.62, 0.5), (0.26, 0.9), (0.78, 0.9)],
    3: [(0.27, 0.2), (0.48, 0.1), (0.68, 0.18), (0.7, 0.36), (0.5, 0.5), (0.72, 0.62), (0.72, 0.8), (0.5, 0.9),
        (0.27, 0.82)],
    4: [(0.66, 0.9), (0.66, 0.1), (0.22, 0.66), (0.82, 0.66)],
}
BADGES = {1: (GOLD_LIGHT, GOLD_DARK), 2: (GREY_LIGHT, GREY_DARK), 3: (ORANGE, WOOD_DARK), 4: (BLUE, BLUE_DARK)}


def place(n):
    def draw():
        c = Canvas(128, 128)
        light, dark = BADGES[n]
        c.fill(circle(64, 68, 58), solid((0, 0, 0, 0.3)))
        c.fill(circle(64, 64, 58), vertical(light, dark, 6, 122))
        c.fill(ring(64, 64, 50, 5), solid((1, 1, 1, 0.55)))
        points = [(34 + 60 * x, 30 + 68 * y) for x, y in DIGITS[n]]
        c.fill(polyline([(x, y + 3) for x, y in points], 15), solid((0, 0, 0, 0.3)))
        c.fill(polyline(points, 15), solid(WHITE))
        return c, None
    draw.pixels_per_unit = 80  # a badge 1.6 m across over the car
    return draw


SPRITES = {f"Place{n}": place(n) for n in DIGITS}
