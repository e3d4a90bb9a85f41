"""The garage's pictures: the options gear and the sound and music marks, the fragment piece, every
catalogue car's picture (the car shapes of the common set in the car's own paint) and the grade badges."""

from make_sprites import (WHITE, Canvas, circle, polygon, rgb, ring, rounded_rect, sedan, solid,
                          sports_car, star_points, truck, vertical)


def gear():
    c = Canvas(128, 128)
    teeth = [polygon(star_points(64, 64, 58, 44, tips=8, turn=-90 + 22.5))]
    c.fill(teeth[0].grown(2), solid(rgb("#1A5FC7")))
    c.fill(circle(64, 64, 46), solid(WHITE))
    c.fill(polygon(star_points(64, 64, 56, 44, tips=8, turn=-90 + 22.5)), solid(WHITE))
    c.fill(circle(64, 64, 20), solid(rgb("#2F9BFF")))
    return c, None


def speaker():
    c = Canvas(128, 128)
    c.fill(polygon([(20, 46), (46, 46), (76, 18), (76, 110), (46, 82), (20, 82)]), solid(WHITE))
    left = rounded_rect(0, 0, 84, 128, 0.001)
    c.fill(ring(78, 64, 20, 7) - left, solid(WHITE))
    c.fill(ring(78, 64, 38, 7) - left, solid(rgb("#FFFFFF", 0.7)))
    return c, None


def note():
    c = Canvas(128, 128)
    c.fill(circle(40, 96, 18) | circle(96, 84, 18), solid(WHITE))
    c.fill(polygon([(52, 96), (58, 96), (58, 30), (52, 30)]) | polygon([(108, 84), (114, 84), (114, 18), (108, 18)]),
           solid(WHITE))
    c.fill(polygon([(52, 22), (114, 10), (114, 30), (52, 42)]), solid(WHITE))
    return c, None


def puzzle_piece():
    c = Canvas(128, 128)
    body = rounded_rect(22, 34, 96, 108, 10) | circle(59, 30, 16) | circle(100, 71, 16)
    c.fill(body.moved(0, 4), solid((0, 0, 0, 0.25)))
    c.fill(body, vertical(WHITE, rgb("#D8DEEA"), 14, 110))
    return c, None


def painted(draw, paint):
    """A white-bodied car of the common set with its body (the white pixels) in `paint`."""
    def redraw():
        c, border = draw()
        r, g, b, _ = paint
        for px in c.px:
            if px[3] > 0 and min(px[0], px[1], px[2]) > 0.97:
                px[0], px[1], px[2] = r, g, b
        return c, border
    return redraw


def grade_badge(face):
    def draw():
        c = Canvas(96, 96)
        c.fill(rounded_rect(2, 6, 94, 94, 22), solid((0, 0, 0, 0.25)))
        c.fill(rounded_rect(2, 2, 94, 90, 22), vertical(rgb(face[0]), rgb(face[1]), 2, 90))
        c.fill(rounded_rect(10, 8, 86, 30, 10), solid((1, 1, 1, 0.25)))
        return c, None
    return draw


# The catalogue's cars (tools/content/make_content.py) by the picture their rows name.
CAR_PICTURES = {
    "Pebble": (sedan, "#9AA4B8"), "Vireo": (sedan, "#7BD389"), "Kestrel": (sports_car, "#FF8F1F"),
    "Tempest": (sports_car, "#4FA3FF"), "Sovereign": (sedan, "#FFC21A"), "DuneRunner": (truck, "#D9A25F"),
    "Mirage": (sports_car, "#B46BFF"), "Glacier": (truck, "#9FE3FF"), "Aurora": (sports_car, "#3DE0B0"),
    "Falcon": (sports_car, "#FF5A5F"), "Nova": (sports_car, "#FF6BD0"), "Apex": (sports_car, "#F2F2F2"),
    "Trainer": (sedan, "#FFD34D"),
}

GRADES = {"D": ("#8A93A6", "#5C6478"), "C": ("#5FD27A", "#2E9148"), "B": ("#4FA3FF", "#1F5FC7"),
          "A": ("#B46BFF", "#6A3BD1"), "S": ("#FFD34D", "#D98A00")}

SPRITES = {
    "Gear": gear,
    "Speaker": speaker,
    "Note": note,
    "PuzzlePiece": puzzle_piece,
    **{f"Car_{name}": painted(shape, rgb(colour)) for name, (shape, colour) in CAR_PICTURES.items()},
    **{f"CarType_{grade}": grade_badge(face) for grade, face in GRADES.items()},
}
