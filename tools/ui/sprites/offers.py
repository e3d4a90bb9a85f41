"""Pictures of the offer screens: the gift box of the gift car panel, its clock, and the coin pile of
the resource tip and the free-coin confirmation."""

from make_sprites import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, RED, RED_DARK, WHITE, Canvas, arc, capsule, circle, ellipse,
                          polygon, rgb, ring, rounded_rect, solid, star_points, vertical)


def gift_box():
    c = Canvas(256, 256)
    c.fill(ellipse(128, 236, 100, 14), solid((0, 0, 0, 0.25)))
    c.shadowed(rounded_rect(40, 110, 216, 230, 12), vertical(RED, RED_DARK, 110, 230))
    c.shadowed(rounded_rect(28, 84, 228, 124, 10), vertical(rgb("#FF7A7E"), RED, 84, 124))
    c.fill(rounded_rect(112, 84, 144, 230, 4), vertical(GOLD_LIGHT, GOLD_DARK, 84, 230))
    c.fill(ellipse(96, 70, 34, 20), vertical(GOLD_LIGHT, GOLD, 50, 90))
    c.fill(ellipse(160, 70, 34, 20), vertical(GOLD_LIGHT, GOLD, 50, 90))
    c.fill(ellipse(96, 70, 16, 8), solid(GOLD_DARK))
    c.fill(ellipse(160, 70, 16, 8), solid(GOLD_DARK))
    c.fill(circle(128, 80, 16), vertical(GOLD_LIGHT, GOLD_DARK, 64, 96))
    c.fill(polygon(star_points(206, 40, 18, 7)), solid(GOLD_LIGHT))
    c.fill(polygon(star_points(46, 56, 12, 5)), solid(WHITE))
    return c, None


def gift_clock():
    c = Canvas(128, 128)
    c.shadowed(circle(64, 66, 54), solid(WHITE))
    c.fill(circle(64, 66, 44), solid(INK))
    c.fill(ring(64, 66, 44, 4), solid(GOLD))
    c.fill(capsule(64, 66, 64, 36, 8), solid(WHITE))
    c.fill(capsule(64, 66, 86, 74, 8), solid(WHITE))
    c.fill(circle(64, 66, 7), solid(GOLD))
    c.fill(capsule(44, 12, 84, 12, 12), solid(WHITE))
    return c, None


def coin_pile():
    c = Canvas(256, 256)
    c.fill(ellipse(128, 232, 110, 16), solid((0, 0, 0, 0.25)))
    for x, y in ((78, 196), (178, 196), (128, 200), (102, 160), (154, 160), (128, 122)):
        c.fill(ellipse(x, y + 8, 50, 22), solid(GOLD_DARK))
        c.fill(ellipse(x, y, 50, 22), vertical(GOLD_LIGHT, GOLD, y - 22, y + 22))
        c.fill(ellipse(x, y, 34, 13), solid(GOLD_DARK))
        c.fill(ellipse(x, y - 2, 32, 11), solid(GOLD_LIGHT))
    c.fill(circle(128, 62, 40), solid(GOLD_DARK))
    c.fill(circle(128, 56, 40), vertical(GOLD_LIGHT, GOLD, 16, 96))
    c.fill(polygon(star_points(128, 57, 20, 8)), solid(GOLD_LIGHT))
    c.fill(arc(128, 56, 32, 5, 200, 250), solid((1, 1, 1, 0.7)))
    return c, None


SPRITES = {
    "GiftBox": gift_box,
    "GiftClock": gift_clock,
    "CoinPile": coin_pile,
}
