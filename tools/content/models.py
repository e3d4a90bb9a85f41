"""Low-poly car models from primitives: the visible parts under a car's "Body" (body, cabin with
windows, wheels, lights), by vehicle kind. Colliders, wheels' places and everything the race reads
stay in the templates; only the drawn parts are written here."""

GLASS = "#1B2430"
TYRE = "#1C1C1C"
RIM = "#9AA0A6"
TRIM = "#2A2D31"
HEADLAMP = "#FFF6D8"
TAIL_LAMP = "#FF2A1A"


def r(v):
    return round(v, 3)


def part(name, mesh, position, scale, colour, rotation=None, glow=None, transparent=False):
    material = {"name": name.rstrip("0123456789LR") or name, "shader": "Lit", "color": colour}
    if glow:
        # Lamps glow whatever the light: the renderer adds the emission colour while _EMISSION is on.
        material["colors"] = {"_EmissionColor": glow}
        material["keywords"] = ["_EMISSION"]
    transform = {"position": [r(v) for v in position], "scale": [r(v) for v in scale]}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}


def box(name, centre, size, colour, **kw):
    return part(name, "Box", centre, size, colour, **kw)


def wheels(wheel_x, wheel_z, half_width, radius=0.35):
    """Wheels at their template places; their outer faces stand a little out of the body's sides so
    that no face of a wheel lies in the plane of a face of the body."""
    out = []
    width = 2 * (half_width + 0.06 - wheel_x)
    for name, sx, z in (("WheelFL", -1, wheel_z[0]), ("WheelFR", 1, wheel_z[0]), ("WheelRL", -1, wheel_z[1]),
                        ("WheelRR", 1, wheel_z[1])):
        out.append(part(name, "Cylinder", [sx * wheel_x, radius, z], [2 * radius, width / 2, 2 * radius], TYRE,
                        rotation=[0, 0, 90]))
    return out


def lamps(half_width, length, y_front, y_rear, spread=0.62, night_paint=None):
    front, rear = length / 2, -length / 2
    out = []
    for side, sx in (("L", -1), ("R", 1)):
        out.append(box(f"Headlamp{side}", [sx * half_width * spread, y_front, front + 0.01], [0.42, 0.16, 0.08],
                       HEADLAMP, glow="#FFF0C0"))
        out.append(box(f"TailLamp{side}", [sx * half_width * spread, y_rear, rear - 0.01], [0.44, 0.16, 0.08],
                       TAIL_LAMP, glow="#E01808"))
    return out


def cabin(w, l, y0, height, offset, colour):
    """A cabin of glass all round under a shorter roof, so the windscreen and the rear window show
    from above and behind as well as the side windows."""
    glass_h = height * 0.86
    return [box("Glass", [0, y0 + glass_h / 2, offset], [w, glass_h, l], GLASS),
            box("Cabin", [0, y0 + glass_h + height * 0.07, offset], [w + 0.04, height * 0.14, l * 0.64], colour)]


def saloon(kind, paint, w, length, wheel_x, wheel_z, cabin_len=0.46, cabin_h=0.5, cabin_off=-0.05, sill=0.3,
           deck=0.6, extras=()):
    hw = w / 2
    top = sill + deck
    parts = [
        box("Shell", [0, sill + deck / 2, 0], [w, deck, length], paint),
        box("Bumper", [0, sill + 0.1, 0], [w + 0.02, 0.2, length + 0.06], TRIM),
    ]
    parts += cabin(w * 0.84, length * cabin_len, top, cabin_h, length * cabin_off, paint)
    parts += wheels(wheel_x, wheel_z, hw)
    parts += lamps(hw, length + 0.06, sill + deck * 0.62, sill + deck * 0.7)
    parts += [e(top, cabin_h, length, w) for e in extras]
    return parts


def van(paint, w, length, wheel_x, wheel_z, height, stripe=None, extras=()):
    hw = w / 2
    sill = 0.3
    body_h = height - sill
    parts = [
        box("Shell", [0, sill + body_h * 0.3, 0], [w, body_h * 0.6, length], paint),
        box("Box", [0, sill + body_h * 0.78, -length * 0.08], [w * 0.96, body_h * 0.44, length * 0.84], paint),
        box("Windscreen", [0, sill + body_h * 0.78, length * 0.34 + 0.02], [w * 0.9, body_h * 0.3, 0.1], GLASS),
        box("SideGlass", [0, sill + body_h * 0.8, length * 0.26], [w * 0.98, body_h * 0.26, length * 0.14], GLASS),
        box("Bumper", [0, sill + 0.1, 0], [w + 0.02, 0.2, length + 0.06], TRIM),
    ]
    if stripe:
        parts.append(box("Stripe", [0, sill + body_h * 0.55, -length * 0.05], [w + 0.02, 0.16, length * 0.8], stripe))
    parts += wheels(wheel_x, wheel_z, hw)
    parts += lamps(hw, length + 0.06, sill + body_h * 0.35, sill + body_h * 0.4)
    parts += [e(height, length, w) for e in extras]
    return parts


def truck(paint, cargo, w, length, wheel_x, wheel_z, height):
    hw = w / 2
    cab_len = min(2.4, length * 0.26)
    front = length / 2
    cab_h = height * 0.62
    parts = [
        box("Chassis", [0, 0.55, 0], [w * 0.9, 0.4, length], TRIM),
        box("Shell", [0, 0.3 + cab_h / 2, front - cab_len / 2], [w, cab_h, cab_len], paint),
        box("Windscreen", [0, 0.3 + cab_h * 0.72, front + 0.01], [w * 0.86, cab_h * 0.3, 0.06], GLASS),
        box("Cargo", [0, 0.75 + (height - 0.75) / 2, -cab_len / 2 - 0.1], [w, height - 0.75, length - cab_len - 0.2],
            cargo),
    ]
    parts += wheels(wheel_x, wheel_z, hw * 0.94)
    parts += lamps(hw, length + 0.02, 0.75, 0.75)
    return parts


def roof_sign(colour):
    return lambda top, cabin_h, length, w: box("RoofSign", [0, top + cabin_h + 0.1, -length * 0.05], [0.7, 0.2, 0.3],
                                                colour, glow="#403000")


def light_bar(height, length, w):
    return box("LightBar", [0, height + 0.08, length * 0.28], [w * 0.6, 0.16, 0.3], "#E02020", glow="#C01010")


def armour_grille(height, length, w):
    return box("Grille", [0, 0.75, length / 2 + 0.02], [w * 0.6, 0.4, 0.06], TRIM)


# The traffic and special cars: template key -> (builder of their parts).
TRAFFIC = {
    "Car1": lambda paint: saloon("Car1", paint, 1.9, 4.7, 0.8, (1.45, -1.45)),
    "Car1Ghost": lambda paint: saloon("Car1", paint, 1.9, 4.7, 0.8, (1.45, -1.45)),
    "Car8": lambda paint: saloon("Car8", paint, 1.8, 4.4, 0.75, (1.3, -1.3), cabin_len=0.5, cabin_h=0.46,
                                 deck=0.52),
    "Car8Ghost": lambda paint: saloon("Car8", paint, 1.8, 4.4, 0.75, (1.3, -1.3), cabin_len=0.5, cabin_h=0.46,
                                      deck=0.52),
    "CarTaxi": lambda paint: saloon("CarTaxi", paint, 1.9, 4.7, 0.8, (1.45, -1.45), cabin_h=0.52,
                                    extras=(roof_sign("#FFF2A0"),)),
    "Car6": lambda paint: van(paint, 1.9, 4.6, 0.8, (1.4, -1.4), 1.7),
    "Car6Ghost": lambda paint: van(paint, 1.9, 4.6, 0.8, (1.4, -1.4), 1.7),
    "Ambulance": lambda paint: van(paint, 1.9, 4.7, 0.8, (1.45, -1.45), 1.6, stripe="#D02828", extras=(light_bar,)),
    "Car9": lambda paint: van(paint, 2.0, 4.9, 0.85, (1.55, -1.55), 1.8, extras=(armour_grille,)),
    "Car9Ghost": lambda paint: van(paint, 2.0, 4.9, 0.85, (1.55, -1.55), 1.8, extras=(armour_grille,)),
    "TruckSF": lambda paint: truck("#E8E8E8", paint, 2.5, 9.6, 1.1, (3.9, -3.9), 3.6),
    "TruckKEAI": lambda paint: truck("#2C3E50", paint, 2.5, 10.4, 1.1, (4.3, -4.3), 3.8),
    "TruckWelcome": lambda paint: truck("#C0392B", paint, 2.5, 9.0, 1.1, (3.6, -3.6), 3.4),
}


def cargo_of(body):
    """The paint of a car as the template holds it: its shell's, or a truck's cargo box's."""
    named = {c["name"]: c for c in body["children"]}
    part = named.get("Cargo") or named["Shell"]
    return part["components"][0]["material"]["color"]

# The player's twelve: (cabin length share, cabin height, cabin offset share, deck height, sill, stripe,
# spoiler, scoop). Each its own proportions; bright paints set in make_content.PAINTS.
PLAYER_SHAPES = [
    (0.46, 0.50, -0.05, 0.58, 0.30, None, False, False),   # Pebble: a plain hatch
    (0.40, 0.46, -0.08, 0.56, 0.28, "#FFFFFF", False, False),  # Vireo: a coupe with a stripe
    (0.36, 0.42, -0.10, 0.52, 0.26, None, True, False),    # Kestrel: low with a wing
    (0.44, 0.48, -0.02, 0.60, 0.30, "#101010", False, True),   # Tempest: muscle car with a scoop
    (0.52, 0.52, -0.06, 0.62, 0.32, "#E8D8A0", False, False),  # Sovereign: a long saloon
    (0.42, 0.56, -0.04, 0.66, 0.38, None, False, False),   # Dune Runner: raised, off-road stance
    (0.34, 0.40, -0.12, 0.50, 0.26, "#FFFFFF", True, False),   # Mirage: a wedge
    (0.40, 0.44, -0.06, 0.54, 0.28, "#3050A0", True, False),   # Glacier
    (0.32, 0.40, -0.14, 0.50, 0.24, None, True, True),     # Aurora
    (0.36, 0.42, -0.08, 0.52, 0.26, "#101010", True, False),   # Falcon
    (0.30, 0.38, -0.16, 0.48, 0.24, "#202020", True, True),    # Nova
    (0.28, 0.36, -0.18, 0.46, 0.22, "#FFFFFF", True, True),    # Apex
]


def player_parts(car_id, paint):
    cabin_len, cabin_h, cabin_off, deck, sill, stripe, spoiler, scoop = PLAYER_SHAPES[car_id - 1]
    w, length = 1.9, 4.7
    top = sill + deck
    paint_material = {"name": "PlayerPaint", "shader": "Lit", "color": paint,
                      # A little light of its own keeps the player's car easy to find on dark scenes.
                      "colors": {"_EmissionColor": dim(paint, 0.22)}, "keywords": ["_EMISSION"]}
    shell = box("Shell", [0, sill + deck / 2, 0], [w, deck, length], paint)
    shell["components"][0]["material"] = paint_material
    parts = [shell, box("Bumper", [0, sill + 0.09, 0], [w + 0.02, 0.18, length + 0.06], TRIM)]
    cab = cabin(w * 0.82, length * cabin_len, top, cabin_h, length * cabin_off, paint)
    cab[-1]["components"][0]["material"] = dict(paint_material, name="PlayerPaintCabin")
    parts += cab
    if stripe:
        parts.append(box("Stripe", [0, top + 0.005, length * 0.25], [0.42, 0.02, length * 0.46], stripe))
    if spoiler:
        parts.append(box("Spoiler", [0, top + 0.28, -length / 2 + 0.25], [w * 0.92, 0.06, 0.34], TRIM))
        for side, sx in (("L", -1), ("R", 1)):
            parts.append(box(f"SpoilerPost{side}", [sx * w * 0.32, top + 0.13, -length / 2 + 0.25], [0.08, 0.26, 0.12],
                             TRIM))
    if scoop:
        parts.append(box("Scoop", [0, top + 0.07, length * 0.26], [0.6, 0.14, 0.7], TRIM))
    parts += wheels(0.8, (1.45, -1.45), w / 2)
    parts += lamps(w / 2, length + 0.06, sill + deck * 0.6, sill + deck * 0.68)
    return parts


def dim(colour, k):
    value = int(colour[1:7], 16)
    rgb = [(value >> s) & 0xFF for s in (16, 8, 0)]
    return "#" + "".join(f"{int(c * k):02X}" for c in rgb)


def rebuild_body(body, parts):
    """Replaces the drawn parts of a car's body, keeping its other children (anchors such as the
    headlight) in their place and order."""
    keep = [c for c in body["children"] if not any(x["type"] == "MeshRenderer" for x in c.get("components", []))]
    body["children"] = keep + parts


def soft_shadow(template):
    """The blob shadow under a car blends with the road (its alpha follows the car's height)."""
    for child in template["children"]:
        if child["name"] == "Shadow":
            child["components"][0]["material"]["transparent"] = True
