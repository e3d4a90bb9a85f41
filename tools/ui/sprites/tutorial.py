"""Sprites of the tutorial overlay: the pointing hand of the button hints and the ring it presses."""

from make_sprites import Canvas, WHITE, capsule, circle, ring, rgb, rounded_rect, solid, vertical

SKIN = rgb("#FFE0C2")
SKIN_EDGE = rgb("#C98E6A")


def finger():
    """A hand pointing up-left with its index finger, outlined so it reads over any screen."""
    c = Canvas(170, 200)
    index = capsule(44, 26, 70, 110, 30)
    palm = rounded_rect(52, 92, 150, 178, 30)
    knuckles = capsule(88, 100, 98, 130, 26) | capsule(110, 104, 120, 132, 26) | capsule(132, 110, 140, 136, 24)
    thumb = capsule(52, 130, 30, 104, 26)
    hand = index | palm | knuckles | thumb
    c.fill(hand.grown(8).moved(3, 6), solid(rgb("#000000", 0.3)))
    c.fill(hand.grown(7), solid(rgb("#1E2440")))
    c.fill(hand, vertical(SKIN, rgb("#F2BE96"), 20, 180))
    c.fill(capsule(48, 34, 52, 46, 10), solid((1, 1, 1, 0.6)))
    c.fill(capsule(96, 120, 130, 124, 3) | capsule(72, 150, 130, 154, 3), solid(SKIN_EDGE))
    return c, None


def press_ring():
    """The ring that widens where the finger presses."""
    c = Canvas(200, 200)
    c.fill(ring(100, 100, 84, 12), solid(rgb("#FFD34D")))
    c.fill(ring(100, 100, 64, 5), solid((1, 1, 1, 0.7)))
    c.fill(circle(100, 100, 18), solid(rgb("#FFD34D", 0.6)))
    return c, None


SPRITES = {
    "GuideFinger": finger,
    "GuideRing": press_ring,
}
