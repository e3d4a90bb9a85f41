"""Sprites of the car detail and upgrade screens: a car fragment and the showcase's orbit glyph."""

from make_sprites import Canvas, WHITE, arc, polygon, rgb, solid, vertical


def fragment():
    """A cut gem: the piece of a car the player collects."""
    c = Canvas(128, 128)
    outline = [(64, 10), (112, 50), (64, 118), (16, 50)]
    c.fill(polygon([(x, y + 4) for x, y in outline]), solid(rgb("#000000", 0.25)))
    c.fill(polygon(outline), vertical(rgb("#9FF3FF"), rgb("#2E7BFF"), 10, 118))
    c.fill(polygon([(64, 10), (88, 50), (40, 50)]), solid((1, 1, 1, 0.45)))
    c.fill(polygon([(40, 50), (88, 50), (64, 118)]), solid(rgb("#1A4FCC", 0.35)))
    return c, None


def orbit():
    """A ring with an arrow head: turn the car round."""
    c = Canvas(128, 128)
    c.shadowed(arc(64, 68, 40, 14, 330, 270) | polygon([(58, 8), (90, 28), (58, 48)]), solid(WHITE))
    return c, None


SPRITES = {
    "Fragment": fragment,
    "Orbit": orbit,
}
