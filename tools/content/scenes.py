"""The twelve race scenes (each stands on the common race scene and adds its lighting preset, its
atmospheric fog and its sun) and the garage: a lit room with the car's turntable and the camera rig."""

# (sky, ambient, fog colour, fog: ("Linear", start, end) or ("Exponential", density), sun colour, sun
# intensity, sun elevation in degrees)
LIGHTING = {
    ("City", "Day"): ("#8EC5F0", "#8A8F99", "#B9D3EA", ("Linear", 80, 420), "#FFF4E0", 1.0, 50),
    ("City", "Morning"): ("#F5C49A", "#9C8676", "#E8C7A8", ("Linear", 60, 360), "#FFD2A0", 0.8, 15),
    ("City", "Noon"): ("#A8D8FF", "#A0A4AA", "#CFE4F5", ("Linear", 100, 480), "#FFFFFF", 1.2, 80),
    ("City", "Night"): ("#0E1426", "#2A3147", "#101828", ("Exponential", 0.006), "#8FA6FF", 0.3, 40),
    ("Desert", "Day"): ("#A9D2F2", "#A08C6E", "#E6D3AE", ("Linear", 90, 450), "#FFF0D0", 1.1, 55),
    ("Desert", "Morning"): ("#F2B27A", "#A07C60", "#EBC29A", ("Linear", 70, 380), "#FFC890", 0.9, 12),
    ("Desert", "Noon"): ("#BFE0FA", "#B09A7A", "#F0E2C4", ("Exponential", 0.003), "#FFFFF0", 1.3, 85),
    ("Desert", "Night"): ("#141A2E", "#33334A", "#1A1E30", ("Exponential", 0.005), "#9AA8E0", 0.35, 35),
    ("Snow", "Day"): ("#C9DDF0", "#A6B2C0", "#DCE6EF", ("Linear", 50, 300), "#F4F8FF", 1.0, 40),
    ("Snow", "Morning"): ("#E8CFC8", "#A89A9E", "#E9DCD8", ("Linear", 40, 260), "#FFD8C8", 0.8, 10),
    ("Snow", "Noon"): ("#D7E8F8", "#B4C0CC", "#E6EEF6", ("Linear", 70, 340), "#FFFFFF", 1.2, 70),
    ("Snow", "Night"): ("#1A2236", "#39425A", "#202A3A", ("Exponential", 0.01), "#A8C0FF", 0.4, 30),
}

# The atmospheric fog over the finished picture, by time of day: (density, sky share, how strongly the
# fog takes the sun's colour when looking into it). Its colours are the scene's fog and sun colours.
ATMOSPHERE = {
    "Day": (0.0035, 0.6, 0.5),
    "Morning": (0.0045, 0.7, 0.8),
    "Noon": (0.003, 0.5, 0.4),
    "Night": (0.006, 0.8, 0.2),
}


def atmosphere(day, fog_colour, sun):
    density, sky_alpha, into_sun = ATMOSPHERE[day]
    return {"type": "AtmosphericFogRenderFeature", "settings": {
        "color": fog_colour, "sunColor": sun, "fogDensity": density, "fogDensityPower": 1.2, "skyAlpha": sky_alpha,
        "useHeightFog": True, "fogHeightStart": 0, "fogHeightEnd": 40, "fogHeightPower": 0.6,
        "extraFogHeightEnd": 4, "extraFogHeightPower": 1.5, "directionalIntesity": into_sun, "directionalPower": 6}}


# What lies below the horizon beyond the road's verges, seen through the fog.
GROUND = {"City": "#8C8F93", "Desert": "#C9A66B", "Snow": "#E4EBF1"}


def scene(env, day):
    sky, ambient, fog_colour, fog, sun, intensity, elevation = LIGHTING[(env, day)]
    setting = {
        "Skybox": {"name": f"Sky{env}{day}", "shader": "Skybox", "color": sky, "colors": {"_GroundColor": GROUND[env]}},
        "AmbientColor": ambient,
        "AmbientMode": "Flat",
        "UseFog": True,
        "FogColor": fog_colour,
        "FogMode": fog[0],
    }
    if fog[0] == "Linear":
        setting.update({"LinearFogStartDistance": fog[1], "LinearFogEndDistance": fog[2]})
    else:
        setting["FogDensity"] = fog[1]
    return {
        "base": "Scenes/Race",
        "objects": [
            {"name": "Lighting", "components": [{"type": "LightmapConfig", "Setting": setting},
                                                atmosphere(day, fog_colour, sun)]},
            {"name": "Sun", "transform": {"rotation": [elevation, -30, 0]},
             "components": [{"type": "Light", "lightType": "Directional", "color": sun, "intensity": intensity}]},
        ],
    }


def write_scenes(assets, write_json, catalog):
    catalog["Scenes/Race"] = "Scenes/Race.json"
    for (env, day) in LIGHTING:
        name = f"{env}_{day}"
        write_json(assets / f"Scenes/{name}.json", scene(env, day))
        catalog[f"Scenes/{name}"] = f"Scenes/{name}.json"
    write_garage(assets, write_json, catalog)


# ---- the garage ----

# The camera's places, local to its pivot above the turntable (GarageCameraManager): the lobby's view
# from the front and a bit above; the car detail's view under the pivot's 30 degree pitch, lowered so
# that the car shows in the band between the detail's star row and its statistics panel, and far
# enough back for the whole car to fit between the detail's arrow buttons.
GARAGE_NORMAL_POS = [0, 0.3, -12.5]
GARAGE_INFO_POS = [0, -2.1, -14.0]
PIVOT_HEIGHT = 0.1


def box(name, position, scale, colour, shader="Lit", rotation=None, mesh="Box"):
    transform = {"position": position, "scale": scale}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "mesh": mesh,
                            "material": {"name": f"Garage{name}", "shader": shader, "color": colour}}]}


def lamp(name, position, colour, intensity, light_range):
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "Light", "lightType": "Point", "color": colour, "intensity": intensity,
                            "range": light_range}]}


def garage_clips():
    """The camera pivot's two clips: the lobby's slow circling of the car and the new car's sweep."""
    def turn(name, length, ys, pitch, wrap=None):
        c = {"name": name, "length": length}
        if wrap:
            c["wrap"] = wrap
        c["curves"] = [
            {"path": "", "property": "localEulerAngles.x", "keys": [[0, pitch[0]], [length, pitch[1]]]},
            {"path": "", "property": "localEulerAngles.y", "keys": [[0, ys[0]], [length, ys[1]]]},
            {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [length, 0]]},
        ]
        return c
    return [turn("Garage_MainMenu", 48.0, (200, 560), (8, 8), "loop"),
            turn("Garage_GetNewCar", 2.5, (120, 200), (20, 10))]


def garage_scene():
    room = [
        box("Floor", [0, -0.05, 0], [34, 0.1, 34], "#262C4A"),
        box("Turntable", [0, 0.02, 0], [6.4, 0.06, 6.4], "#3E4A7A", mesh="Cylinder"),
        box("TurntableRim", [0, 0.0, 0], [6.8, 0.04, 6.8], "#FFC21A", mesh="Cylinder"),
        box("BackWall", [0, 5, 16], [34, 10, 0.2], "#1B2142"),
        box("LeftWall", [-16, 5, 0], [0.2, 10, 34], "#20284D"),
        box("RightWall", [16, 5, 0], [0.2, 10, 34], "#20284D"),
        box("FrontWall", [0, 5, -16], [34, 10, 0.2], "#1B2142"),
        box("Ceiling", [0, 10, 0], [34, 0.2, 34], "#151A33"),
        box("StripLeft", [-15.8, 0.4, 0], [0.1, 0.12, 31], "#4FD2FF", shader="Unlit"),
        box("StripRight", [15.8, 0.4, 0], [0.1, 0.12, 31], "#4FD2FF", shader="Unlit"),
        box("StripBack", [0, 0.4, 15.8], [31, 0.12, 0.1], "#A537F9", shader="Unlit"),
        box("StripFront", [0, 0.4, -15.8], [31, 0.12, 0.1], "#A537F9", shader="Unlit"),
        box("LampBarLeft", [-2.5, 9.8, 0], [0.4, 0.1, 10], "#FFF4E0", shader="Unlit"),
        box("LampBarRight", [2.5, 9.8, 0], [0.4, 0.1, 10], "#FFF4E0", shader="Unlit"),
    ]
    black = box("Black", [0, 4, 15.7], [31, 8, 0.05], "#0B1030", shader="Unlit")
    lights = [
        lamp("KeyLight", [-3, 6, -4], "#FFF4E0", 1.6, 18),
        lamp("FillLight", [4, 4, 3], "#9FC4FF", 1.0, 16),
        lamp("RimLight", [0, 5, 6], "#C890FF", 0.9, 14),
    ]
    camera = {
        "name": "Main Camera", "tag": "MainCamera",
        "transform": {"position": GARAGE_NORMAL_POS, "rotation": [0, 0, 0]},
        "components": [
            {"type": "Camera", "fieldOfView": 50, "clearFlags": "SolidColor", "backgroundColor": "#0B1030"},
            {"type": "CameraOrbit", "enabled": False},
            {"type": "Gesture", "enabled": False},
            {"type": "CameraTweener", "enabled": False, "normalPosition": GARAGE_NORMAL_POS},
            {"type": "GestureDetection", "enabled": False},
        ],
    }
    pivot = {"name": "CameraPivot", "transform": {"position": [0, PIVOT_HEIGHT, 0], "rotation": [8, 200, 0]},
             "components": [{"type": "Animation", "clips": ["Anim/Garage_MainMenu", "Anim/Garage_GetNewCar"]}],
             "children": [camera]}
    director = {"name": "GarageCameraManager", "components": [{
        "type": "GarageCameraManager", "Camera": "@CameraPivot/Main Camera:Camera", "CamAnim": "@CameraPivot:Animation",
        "NormalPos": GARAGE_NORMAL_POS, "GaragePos": GARAGE_INFO_POS, "Black": "@Black"}]}
    setting = {
        "Skybox": {"name": "SkyGarage", "shader": "Skybox", "color": "#0B1030", "colors": {"_GroundColor": "#151A33"}},
        "AmbientColor": "#505A80",
        "AmbientMode": "Flat",
        "UseFog": False,
    }
    return {"objects": [
        {"name": "Lighting", "components": [{"type": "LightmapConfig", "Setting": setting}]},
        {"name": "Sun", "transform": {"rotation": [55, -30, 0]},
         "components": [{"type": "Light", "lightType": "Directional", "color": "#E8ECFF", "intensity": 0.7}]},
        {"name": "StartGame", "components": [{"type": "StartGame", "audioclip": "Assets/05.Audio/Clips/MusicGarage"}]},
        *room, black, *lights, pivot, director,
    ]}


def write_garage(assets, write_json, catalog):
    write_json(assets / "Scenes/Garage.json", garage_scene())
    catalog["Scenes/Garage"] = "Scenes/Garage.json"
    for c in garage_clips():
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"
