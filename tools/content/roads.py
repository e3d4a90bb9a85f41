"""The drawn road pieces: asphalt between kerbs and rails, dashed lane lines and edge lines that
follow the bend (short dashes, and long lines drawn in cells), verges, and scenery per environment
built from a few primitives each. A piece is 150 units long; the lanes lie at x -7, -3.5, 0 and 3.5."""

PIECE = 150.0
LEFT_EDGE, RIGHT_EDGE = -8.75, 5.25  # the asphalt's sides, half a lane and a bit beyond the outer lanes
LANE_LINES = [-5.25, -1.75, 1.75]
ROAD = "#3A3D42"
RAIL = "#B8BCC2"
LINE = "#E8E8E0"
KERB = "#9A9CA0"
DASH, GAP = 4.0, 8.0


def r(v):
    return round(v, 3)


def obj(name, mesh, position, scale, colour, material=None, rotation=None, glow=None):
    m = {"name": material or name.rstrip("0123456789"), "shader": "Lit", "color": colour}
    if glow:
        # Lit at night and in the morning: the track spawner turns _EMISSION on for those.
        m["colors"] = {"_EmissionColor": glow}
    t = {"position": [r(v) for v in position], "scale": [r(v) for v in scale]}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t, "components": [{"type": "MeshRenderer", "mesh": mesh, "material": m}]}


def road(verge):
    width = RIGHT_EDGE - LEFT_EDGE
    mid = (LEFT_EDGE + RIGHT_EDGE) / 2
    z = PIECE / 2
    parts = [
        obj("Road", "Plane", [mid, 0, z], [width / 10, 1, PIECE / 10], ROAD, "Asphalt"),
        obj("VergeLeft", "Plane", [LEFT_EDGE - 30, -0.05, z], [6, 1, PIECE / 10], verge, "Verge"),
        obj("VergeRight", "Plane", [RIGHT_EDGE + 30, -0.05, z], [6, 1, PIECE / 10], verge, "Verge"),
        obj("KerbLeft", "Box", [LEFT_EDGE - 0.25, 0.06, z], [0.7, 0.12, PIECE], KERB, "Kerb"),
        obj("KerbRight", "Box", [RIGHT_EDGE + 0.25, 0.06, z], [0.7, 0.12, PIECE], KERB, "Kerb"),
        obj("RailLeft", "Box", [-9, 0.5, z], [0.3, 1, PIECE], RAIL, "GuardRail"),
        obj("RailRight", "Box", [5.5, 0.5, z], [0.3, 1, PIECE], RAIL, "GuardRail"),
        obj("EdgeLineLeft", "Box", [LEFT_EDGE + 0.35, 0.01, z], [0.2, 0.02, PIECE], LINE, "Line"),
        obj("EdgeLineRight", "Box", [RIGHT_EDGE - 0.35, 0.01, z], [0.2, 0.02, PIECE], LINE, "Line"),
    ]
    n = 0
    for x in LANE_LINES:
        at = DASH / 2
        while at < PIECE:
            parts.append(obj(f"Dash{n}", "Box", [x, 0.01, at], [0.16, 0.02, DASH], LINE, "Line"))
            n += 1
            at += DASH + GAP
    return parts


def lamp_post(name, x, z):
    arm = -1.2 if x > 0 else 1.2
    return [obj(f"{name}Pole", "Cylinder", [x, 3.5, z], [0.25, 3.5, 0.25], "#5A5E63", "LampPole"),
            obj(f"{name}Arm", "Box", [x + arm / 2, 6.9, z], [abs(arm), 0.15, 0.2], "#5A5E63", "LampPole"),
            obj(f"{name}Light", "Box", [x + arm, 6.75, z], [0.6, 0.2, 0.4], "#F2E6B0", "LampLight", glow="#FFE9A0")]


def block(name, x, z, w, h, d, colour, window):
    """A city block: its body, a roof ledge and a band of windows on the side facing the road."""
    face = x - w / 2 - 0.02 if x > 0 else x + w / 2 + 0.02
    parts = [obj(f"{name}", "Box", [x, h / 2, z], [w, h, d], colour, "Building"),
             obj(f"{name}Roof", "Box", [x, h + 0.4, z], [w + 0.6, 0.8, d + 0.6], "#5C5550", "Roof")]
    for i in range(int(h // 4)):
        parts.append(obj(f"{name}Windows{i}", "Box", [face, 2.5 + i * 4, z], [0.1, 1.6, d * 0.8], window, "Windows",
                         glow="#E0C070"))
    return parts


def cactus(name, x, z, h):
    return [obj(f"{name}", "Cylinder", [x, h / 2, z], [0.8, h / 2, 0.8], "#5E7F3A", "Cactus"),
            obj(f"{name}ArmL", "Cylinder", [x - 0.7, h * 0.55, z], [0.5, 0.6, 0.5], "#5E7F3A", "Cactus"),
            obj(f"{name}ArmR", "Cylinder", [x + 0.7, h * 0.7, z], [0.5, 0.5, 0.5], "#5E7F3A", "Cactus")]


def rock(name, x, z, s):
    return [obj(f"{name}", "Sphere", [x, s * 0.3, z], [s * 1.4, s, s * 1.1], "#A07050", "Rock"),
            obj(f"{name}Top", "Box", [x + s * 0.2, s * 0.7, z], [s * 0.8, s * 0.5, s * 0.7], "#8E6244", "Rock",
                rotation=[0, 30, 8])]


def pine(name, x, z, h):
    return [obj(f"{name}Trunk", "Cylinder", [x, h * 0.15, z], [0.5, h * 0.15, 0.5], "#5A4030", "Trunk"),
            obj(f"{name}Low", "Sphere", [x, h * 0.4, z], [h * 0.45, h * 0.4, h * 0.45], "#2F5A46", "Pine"),
            obj(f"{name}High", "Sphere", [x, h * 0.7, z], [h * 0.3, h * 0.35, h * 0.3], "#3A6A52", "Pine"),
            obj(f"{name}Snow", "Sphere", [x, h * 0.86, z], [h * 0.16, h * 0.14, h * 0.16], "#F4F8FC", "Snow")]


def snow_bank(name, x, z, length):
    return [obj(f"{name}", "Sphere", [x, 0, z], [3.5, 2.2, length], "#E4ECF3", "Bank")]


def spread(step, first=None):
    at = step / 2 if first is None else first
    while at < PIECE:
        yield at
        at += step


# Scenery per piece key: the parts beside the road.
def scenery(key):
    parts = []
    if key == "Track2":
        for i, z in enumerate(spread(30)):
            parts += lamp_post(f"Lamp{i}", 6.8, z)
    elif key == "Track3":
        colours = ["#7A6F66", "#8C8478", "#6A6E78", "#9A8A70"]
        for i, z in enumerate(spread(37.5)):
            side = -1 if i % 2 == 0 else 1
            h = 14 + (i * 7) % 12
            x = (LEFT_EDGE - 9) if side < 0 else (RIGHT_EDGE + 9)
            parts += block(f"Building{i}", x, z, 12, h, 30, colours[i % 4], "#3A4A5A")
    elif key == "Track4":
        for i, z in enumerate(spread(25)):
            x = 9 if i % 2 == 0 else -13
            parts += [obj(f"Tree{i}Trunk", "Cylinder", [x, 1.2, z], [0.5, 1.2, 0.5], "#5A4030", "Trunk"),
                      obj(f"Tree{i}", "Sphere", [x, 4, z], [3.4, 3.4, 3.4], "#3F6B3A", "Tree")]
        for i, z in enumerate(spread(50)):
            parts += lamp_post(f"Lamp{i}", 6.8, z)
    elif key == "Track1":
        colours = ["#6F6A64", "#7E776C"]
        for i, z in enumerate(spread(50)):
            parts += block(f"Block{i}", RIGHT_EDGE + 14, z, 16, 10 + 4 * (i % 3), 40, colours[i % 2], "#3A4A5A")
            parts += block(f"BlockL{i}", LEFT_EDGE - 14, z + 10, 16, 12 + 4 * ((i + 1) % 3), 36, colours[(i + 1) % 2],
                           "#3A4A5A")
    elif key in ("Track101", "Track103"):
        for i, z in enumerate(spread(40)):
            parts += cactus(f"Cactus{i}", 9.5 if i % 2 == 0 else -13, z, 4 + i % 3)
        for i, z in enumerate(spread(60, 20)):
            parts += rock(f"Rock{i}", -16 if i % 2 == 0 else 12, z, 2 + i % 2)
    elif key == "Track102":
        parts += [obj("MesaLeft", "Box", [-26, 7, 40], [16, 14, 50], "#A0623A", "Mesa"),
                  obj("MesaLeftTop", "Box", [-26, 14.5, 40], [14, 1, 46], "#B8764A", "Mesa"),
                  obj("MesaRight", "Box", [24, 9, 110], [16, 18, 50], "#A0623A", "Mesa"),
                  obj("MesaRightTop", "Box", [24, 18.5, 110], [14, 1, 46], "#B8764A", "Mesa")]
        for i, z in enumerate(spread(50)):
            parts += rock(f"Rock{i}", 10 if i % 2 else -13, z, 1.6)
    elif key == "Track160":
        parts += snow_bank("BankLeft", LEFT_EDGE - 3.5, PIECE / 2, PIECE) + snow_bank("BankRight", RIGHT_EDGE + 3.5,
                                                                                      PIECE / 2, PIECE)
        for i, z in enumerate(spread(50)):
            parts += pine(f"Pine{i}", -16 if i % 2 else 13, z, 9)
    elif key == "Track161":
        for i, z in enumerate(spread(18.75)):
            parts += pine(f"Pine{i}", 9.5 if i % 2 == 0 else -13, z, 8 + (i * 3) % 4)
    elif key == "Track162":
        parts += snow_bank("BankLeft", LEFT_EDGE - 3.5, PIECE / 2, PIECE)
        parts += [obj("IceWall", "Box", [14, 3, 40], [2, 6, 40], "#B7D4E8", "IceWall"),
                  obj("IceWall2", "Box", [-18, 4, 110], [2, 8, 40], "#B7D4E8", "IceWall")]
        for i, z in enumerate(spread(37.5)):
            parts += pine(f"Pine{i}", 11 if i % 2 else -15, z, 10)
    return parts


VERGES = {"Track1": "#8C8F93", "Track2": "#8C8F93", "Track3": "#8C8F93", "Track4": "#7E9A62",
          "Track101": "#C9A66B", "Track102": "#C9A66B", "Track103": "#D8B982",
          "Track160": "#EEF2F6", "Track161": "#EEF2F6", "Track162": "#E4EBF1"}


def piece(key):
    return {"name": key, "children": road(VERGES[key]) + scenery(key)}
