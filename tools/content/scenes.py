"""The twelve race scenes: each stands on the common race scene and adds its lighting preset, its
atmospheric fog and its sun."""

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
