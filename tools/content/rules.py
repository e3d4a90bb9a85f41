"""The race rules of the content set: road pieces, bends, traffic, special cars, rivals and items.

`level_rules` names the rule assets of one level; `write_rule_assets` writes every rule asset the
levels name, its road-piece templates and their catalog entries.
"""

import json

TRACK_DIR = "Assets/01.Config/Track/"

TRACK_RULES = {
    "City": ("CityTrackRule", None),
    "Desert": ("DesertTrackRule", [("DesertOpenRoad", [("Track101", 3), ("Track103", 2)]),
                                   ("DesertCanyon", [("Track102", 3), ("Track101", 1)])]),
    "Snow": ("SnowTrackRule", [("SnowOpenRoad", [("Track160", 3), ("Track161", 2)]),
                               ("SnowPass", [("Track162", 2), ("Track161", 2)])]),
}
CURVES = {
    # name: [(enter time, size, fade, direction)]
    "DesertCurveDunes": [(10, 2, 10, "Up"), (25, 3, 10, "Right"), (42, 2.5, 9, "Down"), (58, 3, 12, "Left"),
                         (75, 0, 10, "Right")],
    "SnowCurvePass": [(8, 3.5, 9, "Left"), (22, 2, 8, "Up"), (36, 4, 10, "Right"), (52, 2, 8, "Down"),
                      (66, 3, 10, "Left"), (82, 0, 10, "Right")],
}


def curve_rule(env, tier):
    if env == "City":
        return "CityCurveGentle" if tier < 3 else "CityCurveWinding"
    return "DesertCurveDunes" if env == "Desert" else "SnowCurvePass"


SPAWN = "Assets/01.Config/Spawn/"
ITEM = "Assets/01.Config/Item/"
RIVAL = "Assets/01.Config/RaceCar/"

class Rng:
    """A small deterministic generator (64-bit LCG) so the content does not depend on Python's."""

    def __init__(self, seed):
        self.state = (seed * 6364136223846793005 + 1442695040888963407) % 2**64

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return self.state >> 33

    def uniform(self, low, high):
        return low + (high - low) * (self.next() % 10000) / 10000.0

    def pick(self, items):
        return items[self.next() % len(items)]


# Which special rules each mode gets, beside the normal traffic every level has.
FIXED_MODES = {"Overtake", "Crash", "HitFlyAway", "Combo", "PerfectOvertake"}
RUSH_MODES = {"Distance", "Time", "Checkpoint", "KeepSpeed", "Segment", "Point", "ContinuePassCheckPoint"}
AMBULANCE_MODES = {"Distance", "Time", "Overtake", "Point", "Segment", "EndlessMode"}
GHOST_MODES = {"Special", "Combo", "KeepSpeed"}


def spaced(first, step, end):
    """first, first + step, ... below end."""
    out, z = [], first
    while z < end:
        out.append(round(z))
        z += step
    return out


def traffic_rule(tier):
    groups = ["CitySmallCars", "CityMixedCars", "CityTrucks"]
    if tier >= 2:
        groups.append("CityVans")
    if tier >= 3:
        groups.append("CityWelcomeTruck")
    bases = [(80, 45), (130, 50), (100, 55), (150, 60)]
    probs = [30, 35, 35, 30]
    return {
        "spawnTime": round(0.3 - 0.02 * tier, 3),
        "spawnDistance": 450 + 10 * tier,
        "laneInfos": [{"spawnDistance": d, "speed": v + 4 * tier, "maxSpeed": v + 4 * tier + 10,
                       "prob": min(70, p + 5 * tier)} for (d, v), p in zip(bases, probs)],
        "carSpawnGroups": [SPAWN + g + ".asset" for g in groups],
        "viewDistance": 100,
    }


def item_rule(mode, tier, distance, target, rng):
    endless = mode == "EndlessMode"
    infos = [
        {"propType": "SmallCoins", "spawnDistance": {"min": 60, "max": 140}, "lane": 10},
        {"propType": "BigNO2", "spawnDistance": {"min": 200, "max": 350} if mode == "HitFlyAway"
         else {"min": 350, "max": 550}, "lane": 10},
    ]
    if endless:
        infos.append({"propType": "Slope", "spawnDistance": {"min": 600, "max": 900}, "lane": 10})
    else:
        step = 400 if mode == "Special" else 700 + round(rng.uniform(-60, 60))
        infos.append({"propType": "Slope", "fixedDistances": spaced(400, step, distance - 150), "lane": 10})
    if tier >= 1 or mode == "KeepSpeed":
        infos.append({"propType": "SmallN02", "spawnDistance": {"min": 200, "max": 320} if mode == "KeepSpeed"
                      else {"min": 250, "max": 400}, "lane": 10})
    if mode in ("Time", "Segment") or endless:
        infos.append({"propType": "Timer", "spawnDistance": {"min": 300, "max": 450}, "lane": 10})
        infos.append({"propType": "DoubleTimer", "spawnDistance": {"min": 900, "max": 1200}, "lane": 10})
    if mode in ("Checkpoint", "ContinuePassCheckPoint"):
        count = target + 2
        step = max(300, (distance - 300) // count)
        infos.append({"propType": "CheckPoint", "fixedDistances": spaced(500, step, 500 + step * count), "lane": 10})
    if mode == "Point" or endless:
        infos.append({"propType": "BigCoins", "spawnDistance": {"min": 500, "max": 800}, "lane": 10})
    gap = 15 * tier
    infos += [
        {"propType": "Oil", "spawnDistance": {"min": 320 - gap, "max": 520 - gap}, "lane": 10},
        {"propType": "Barrier", "spawnDistance": {"min": 420 - gap, "max": 660 - gap}, "lane": 10},
        {"propType": "Boxs", "spawnDistance": {"min": 370 - gap, "max": 600 - gap}, "lane": 10},
    ]
    return {"propSpawnInfos": infos}


def rush_rule(distance, tier):
    return {"spawnGroup": SPAWN + "CityRushCars.asset", "spawnTime": 1,
            "spawnDistance": spaced(600, max(450, 800 - 50 * tier), distance - 200), "viewDistance": 200,
            "changeLaneTime": max(3, 5 - tier * 0.3), "turnLaneAlertTime": 2, "turnLaneTime": 1}


def ambulance_rule(distance, tier):
    return {"spawnGroup": SPAWN + "CityAmbulances.asset", "spawnDistance": spaced(900, 1400 - 80 * tier, distance - 300),
            "dropBehind": 20, "speedDiff": 20}


def ghost_rule(distance, rng):
    waves = []
    for share in (0.35, 0.7):
        cars = [{"position": [rng.pick([0, 1, 2, 3]), -20 - 10 * i], "prefab": rng.pick(["Car8Ghost", "Car9Ghost"]),
                 "maxSpeedPercent": round(rng.uniform(1.03, 1.1), 2)} for i in range(2)]
        waves.append({"spawnDistance": round(distance * share), "cars": cars})
    return {"spawnPositions": waves}


def rival_stat(speed, accel, nitro, shield):
    return {"acceleration": round(accel, 2), "maxSpeed": round(speed), "nitrogenTime": round(nitro, 2),
            "shieldTime": round(shield, 2), "curAccelerationLevel": 1, "curMaxSpeedLevel": 1,
            "curNitrogenTimeLevel": 1, "curShieldTimeLevel": 1, "specialRate": 1.0, "coolingTime": 12,
            "health": 1, "carLevel": 1}


# A band is how the player's power stands against the level's: 0 far below, 1 far above, 2 a little
# below, 3 a little above. Rivals drive at these shares of the reference speed of the level: below
# it, because they pass through traffic that the player has to dodge.
BAND_SHARES = [0.84, 0.96, 0.88, 0.92]


def rival_script(distance, start_lane, rng):
    nodes, lane, z = [], start_lane, 180 + rng.uniform(0, 40)
    kinds = ["UseSmallSprint", "TurnLane", "UseNitro", "TurnLane", "Jump", "TurnLane", "UseNitro"]
    i = 0
    while z < distance - 100:
        kind = kinds[i % len(kinds)]
        node = {"triggerDistance": round(z, 2), "nodeType": kind, "value": 0}
        if kind == "TurnLane":
            step = 1 if lane == 0 else -1 if lane == 3 else rng.pick([-1, 1])
            lane += step
            node["value"] = step
        nodes.append(node)
        z += rng.uniform(260, 380)
        i += 1
    return {"behaviourNodes": nodes}


def rival_rule(distance, tier, boss, reference, rng):
    speed, accel, nitro, shield = reference
    slots = [(0, 0, "Car1"), (2, 1, "Car6")] + ([(3, 2, "Car1")] if boss and tier >= 3 else [])
    datas = []
    for lane, row, prefab in slots:
        datas.append({
            "position": [lane, row], "prefab": prefab, "speed": 17,
            "behaviourDatas": [rival_script(distance, lane, rng) for _ in BAND_SHARES],
            "stats": [rival_stat(speed * k, accel * k, nitro * k, shield * k) for k in BAND_SHARES],
        })
    return {"datas": datas}


class RuleBook:
    """Collects the rule files the levels name, by catalog address."""

    def __init__(self):
        self.files = {}  # address -> (path under assets, content)

    def add(self, address, path, content):
        self.files[address] = (path, content)
        return address


BOOK = RuleBook()


def tutorial_rules(distance):
    """The first race: its lessons place cars of the fixed rule's first group themselves; once the
    guided part is over, light traffic and the items of an easy Distance level."""
    group = BOOK.add(SPAWN + "TutorialLessonCars.asset", "Data/Spawn/TutorialLessonCars.json",
                     {"carTypes": ["Car1", "Car6", "Car8"], "speed": 70, "prob": 10000})
    segment = BOOK.add(SPAWN + "TutorialSegment.asset", "Data/Spawn/TutorialSegment.json", {
        "laneSpawnSpeeds": [{"minSpeedOffset": 150, "maxSpeedOffset": 120}] * 4,
        "offset": 400,
        "fixedCarSpawnInfos": [{"lane": 1, "offset": 0, "carSpawnGroup": group},
                               {"lane": 2, "offset": 30, "carSpawnGroup": group}],
    })
    return {
        "normalCarSpawnRule": BOOK.add(SPAWN + "Traffic0.asset", "Data/Spawn/Traffic0.json", traffic_rule(0)),
        "fixedCarSpawnRule": BOOK.add(SPAWN + "TutorialFixedTraffic.asset", "Data/Spawn/TutorialFixedTraffic.json",
                                      {"spawnDistance": 300, "viewDistance": 100, "fixedCarSpawnSegments": [segment]}),
        "itemSpawnRule": BOOK.add(ITEM + "TutorialItemRule.asset", "Data/Items/TutorialItemRule.json",
                                  item_rule("Distance", 0, distance, 0, Rng(1))),
    }


def level_rules(env, mode, tier, boss, tutorial=False, level=None, reference=None):
    rules = {
        "trackRule": TRACK_DIR + TRACK_RULES[env][0] + ".asset",
        "curveRule": TRACK_DIR + curve_rule(env, 0 if tutorial else tier) + ".asset",
    }
    if tutorial:
        return dict(rules, **tutorial_rules(level["distance"]))
    if level is None:
        return rules
    index, distance, target = level["levelIndex"], level["distance"], level["targetValue"]
    name = f"L{index:02d}" if index else f"Endless{env}"
    rng = Rng(index * 7919 + len(mode))
    rules["normalCarSpawnRule"] = BOOK.add(SPAWN + f"Traffic{tier}.asset", f"Data/Spawn/Traffic{tier}.json",
                                           traffic_rule(tier))
    if mode in FIXED_MODES:
        rules["fixedCarSpawnRule"] = SPAWN + "CityFixedTraffic.asset"
    if mode in RUSH_MODES and tier >= 1:
        rules["rushCarSpawnRule"] = BOOK.add(SPAWN + f"Rush{name}.asset", f"Data/Spawn/Rush{name}.json",
                                             rush_rule(min(distance, 12000), tier))
    if mode in AMBULANCE_MODES and tier >= 2:
        rules["ambulanceSpawnRule"] = BOOK.add(SPAWN + f"Ambulance{name}.asset", f"Data/Spawn/Ambulance{name}.json",
                                               ambulance_rule(min(distance, 12000), tier))
    if mode in GHOST_MODES:
        rules["ghostCarSpawnRule"] = BOOK.add(SPAWN + f"Ghosts{name}.asset", f"Data/Spawn/Ghosts{name}.json",
                                              ghost_rule(distance, rng))
    if mode == "Race":
        rules["raceCarSpawnRule"] = BOOK.add(RIVAL + f"Race{name}.asset", f"Data/RaceCar/Race{name}.json",
                                             rival_rule(distance, tier, boss, reference, rng))
    rules["itemSpawnRule"] = BOOK.add(ITEM + f"{name}ItemRule.asset", f"Data/Items/{name}ItemRule.json",
                                      item_rule(mode, tier, distance, target, rng))
    return rules


def write_rule_assets(assets, write_json):
    catalog_path = assets / "catalog.json"
    catalog = json.loads(catalog_path.read_text(encoding="utf-8"))
    import roads
    for key in roads.VERGES:
        write_json(assets / f"Templates/Track/{key}.json", roads.piece(key))
        catalog[key] = f"Templates/Track/{key}.json"
    for env, (rule, groups) in TRACK_RULES.items():
        if groups is None:
            continue
        for name, tracks in groups:
            write_json(assets / f"Data/Track/{name}.json",
                       {"tracks": [{"trackType": t, "prob": p} for t, p in tracks]})
            catalog[TRACK_DIR + name + ".asset"] = f"Data/Track/{name}.json"
        a, b = groups[0][0], groups[1][0]
        segments = [{"current": TRACK_DIR + a + ".asset", "next": TRACK_DIR + b + ".asset", "length": 3},
                    {"current": TRACK_DIR + b + ".asset", "next": TRACK_DIR + a + ".asset", "length": 2}]
        write_json(assets / f"Data/Track/{rule}.json", {"segments": segments, "wrapType": "Repeat"})
        catalog[TRACK_DIR + rule + ".asset"] = f"Data/Track/{rule}.json"
    for name, infos in CURVES.items():
        write_json(assets / f"Data/Track/{name}.json",
                   {"curveInfos": [{"enterCurveTime": t, "maxCurveValue": v, "curveFadeTime": f, "curveDirection": d}
                                   for t, v, f, d in infos]})
        catalog[TRACK_DIR + name + ".asset"] = f"Data/Track/{name}.json"
    for address, (path, content) in BOOK.files.items():
        write_json(assets / path, content)
        catalog[address] = path
    write_json(catalog_path, dict(sorted(catalog.items())))
