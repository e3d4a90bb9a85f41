#!/usr/bin/env python3
"""Writes the game's content set into assets/: chapters and levels, the car catalogue, the text
tables and the race rules. Deterministic: the same script gives the same files, byte for byte.

    python3 tools/content/make_content.py [--assets DIR]

The output is committed; designers may edit it by hand afterwards (then stop regenerating, or
change the tables below and regenerate). See assets/README.md for the shape of the content.
"""

import argparse
import json
import math
import os
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# ---------------------------------------------------------------------------------------------
# Chapters. Each row: (environments cycled over the chapter, the modes in level order).
# The last level of every chapter is a boss race against rivals. Special (stunts) is not played:
# no gesture of the player starts a stunt, so such a level could not be won and would block the map.
CHAPTERS = [
    (["City"], ["Distance", "Overtake", "Time", "Checkpoint", "Point", "Race"]),
    (["City", "Desert"], ["Distance", "Crash", "Overtake", "Combo", "Time", "KeepSpeed", "Checkpoint", "Segment",
                          "Point", "Race"]),
    (["Desert"], ["Distance", "Overtake", "HitFlyAway", "Time", "ContinuePassCheckPoint", "Combo", "Crash",
                  "Segment", "KeepSpeed", "Race"]),
    (["Snow"], ["Distance", "Checkpoint", "Point", "Crash", "Overtake", "HitFlyAway", "Time", "Combo",
                "ContinuePassCheckPoint", "Race"]),
    (["City", "Desert"], ["Overtake", "Time", "Segment", "Crash", "Point", "Combo", "Race", "KeepSpeed",
                          "Checkpoint", "Distance", "HitFlyAway", "Time", "ContinuePassCheckPoint", "Point", "Race"]),
    (["Snow", "Desert"], ["Time", "Combo", "Overtake", "Segment", "Distance", "Race", "Checkpoint", "Crash",
                          "KeepSpeed", "Point", "HitFlyAway", "ContinuePassCheckPoint", "Time", "Overtake", "Race"]),
    (["City", "Desert", "Snow"], ["Segment", "Point", "Race", "Combo", "Time", "HitFlyAway", "Checkpoint",
                                  "KeepSpeed", "Overtake", "Distance", "Race", "ContinuePassCheckPoint", "Crash",
                                  "Time", "Race"]),
]
DAY_TIMES = ["Day", "Morning", "Noon", "Night"]
ENVIRONMENTS = ["City", "Desert", "Snow"]

# Extra tasks offered per level, cycled (the finish-time tasks read "seconds to spare").
TASKS = [
    [("Overtake", 5), ("NoCrash", 0)],
    [("UseNitro", 5), ("Distance", 10)],
    [("PerfectOvertake", 8), ("NoCrash", 0)],
    [("Crash", 3), ("UseNitro", 6)],
]


CHAPTER_ONE_RULES = []  # the rule addresses of the shipped chapter 1, kept as they are

# Chapter 1 is hand-tuned: (dayTime, distance, targetValue, time, extra tasks, recommended power).
CHAPTER_ONE = [
    ("Day", 1500, 1500, 90, [("Overtake", 5), ("NoCrash", 0)], 100),
    ("Day", 2000, 10, 100, [("UseNitro", 1), ("Distance", 2000)], 110),
    ("Morning", 2500, 2500, 75, [("PerfectOvertake", 3), ("NoCrash", 0)], 120),
    ("Noon", 3000, 4, 90, [("Overtake", 12), ("Combo", 5)], 130),
    ("Night", 3000, 20000, 100, [("UseNitro", 2), ("Crash", 3)], 145),
    ("Night", 3500, 1, 110, [("PerfectOvertake", 5), ("NoCrash", 0)], 160),
]


def tier(level_index):
    """Difficulty tier 0..6 over the 81 levels."""
    return min(6, (level_index - 1) * 7 // 81)


def recommended_force(level_index):
    # Linear from 100 at the first level to about 440 at the last.
    return 100 + round((level_index - 1) * 4.25)


def mode_figures(mode, index, distance, cruise):
    """targetValue, extraTargetValue and segments of a level of this mode."""
    t = tier(index)
    if mode in ("Distance", "Time"):
        return distance, 0, []
    if mode == "Race":
        return 1, 0, []
    if mode == "Overtake":
        return 8 + 3 * t, 0, []
    if mode == "Checkpoint":
        return 3 + t // 2, 0, []
    if mode == "ContinuePassCheckPoint":
        return 3 + t // 3, 0, []
    if mode == "Point":
        return int(round(0.45 * distance, -2)), 0, []
    if mode == "Crash":
        return 3 + t, 0, []
    if mode == "Special":
        return 2 + t // 2, 0, []
    if mode == "Combo":
        return 4 + t, 20 + 5 * t, []
    if mode == "HitFlyAway":
        return 3 + t // 2, 10, []
    if mode == "KeepSpeed":
        return int(round(cruise * 1.05, -1)), 5 + t, []
    if mode == "Segment":
        pieces = 3 + t // 3
        length = distance // pieces
        return 0, 0, [{"length": length, "time": math.ceil(length / (0.8 * cruise)) + 2} for _ in range(pieces)]
    raise ValueError(mode)


def make_level(chapter, level_id, index, mode, env, day_time, rules):
    t = tier(index)
    force = recommended_force(index)
    reference = reference_car(force)
    cruise = 0.8 * reference[0]  # average speed of a clean run at the recommended power
    seconds = 32 + 4 * t + 3 * (level_id % 3)
    distance = int(round(cruise * seconds, -2))
    time = round(seconds * 1.4) + 10
    if mode == "Time":
        time = round(seconds * 1.12) + 3
    target, extra, segments = mode_figures(mode, index, distance, cruise)
    if mode == "Segment":
        time = sum(s["time"] for s in segments)
    boss = mode == "Race" and level_id == len(CHAPTERS[chapter - 1][1])
    tasks = TASKS[(index - 1) % len(TASKS)]
    level = {
        "levelId": level_id,
        "levelIndex": index,
        "model": mode,
        "enviorment": env,
        "dayTime": day_time,
        "levelType": "Boss" if boss else "normal",
        "distance": distance,
        "targetValue": target,
        "extraTargetValue": extra,
        "time": time,
        "extraTasks": [{"model": m, "targetValue": v, "extraTargetValue": 0} for m, v in tasks],
    }
    if segments:
        level["levelSegments"] = segments
    if chapter == 1:
        day, distance, target, time, tasks, force = CHAPTER_ONE[level_id - 1]
        level.update({"dayTime": day, "distance": distance, "targetValue": target, "time": time,
                      "extraTasks": [{"model": m, "targetValue": v, "extraTargetValue": 0} for m, v in tasks]})
        level.update(CHAPTER_ONE_RULES[level_id - 1])
    else:
        level.update(rules(env, mode, t, boss, level=level, reference=reference))
    level["recomemendForce"] = force
    return level


def levels_of_chapters(rules):
    chapters = []
    index = 1
    available = 0
    for number, (envs, modes) in enumerate(CHAPTERS, start=1):
        levels = []
        for level_id, mode in enumerate(modes, start=1):
            env = envs[(level_id - 1) % len(envs)]
            day_time = DAY_TIMES[(index + number) % len(DAY_TIMES)]
            levels.append(make_level(number, level_id, index, mode, env, day_time, rules))
            index += 1
        stars = sum(1 + len(l["extraTasks"]) for l in levels)
        available += stars
        chapters.append({
            "ChapterID": number,
            "StarCount": stars,
            # Two thirds of every star earned so far opens the next chapter.
            "NextChapterNeedStar": math.ceil(available * 2 / 3),
            "PassLevelChapterRewardCoins": 2000 * number,
            "PassLevelChapterRewardVehicleDebris": [
                {"carDebrisType": f"CarDebris{min(12, number + 1)}", "vehicleDebrisNum": 10 + 5 * number}],
            "levels": levels,
        })
    return chapters


# ---------------------------------------------------------------------------------------------
# Cars. Names, grade, stars, unlock point, flags. Car 5 is the gift car.
CARS = [
    # name, grade, stars, unlock (chapter, level), video count, show car
    ("Pebble", "D", 3, (1, 1), 0, False),
    ("Vireo", "D", 3, (1, 3), 0, False),
    ("Kestrel", "C", 3, (1, 5), 3, False),
    ("Tempest", "C", 4, (2, 1), 0, False),
    ("Sovereign", "B", 4, (1, 5), 0, True),
    ("Dune Runner", "B", 4, (3, 1), 4, False),
    ("Mirage", "B", 4, (3, 6), 0, False),
    ("Glacier", "A", 4, (4, 1), 0, False),
    ("Aurora", "A", 5, (4, 8), 5, False),
    ("Falcon", "A", 5, (5, 1), 0, False),
    ("Nova", "S", 5, (6, 1), 6, False),
    ("Apex", "S", 5, (7, 1), 0, True),
]
TUTORIAL_CAR = ("Trainer", "C", 1, (1, 1), 0, True)
TUTORIAL_ROW = 4  # the tutorial car upgrades like car 4
LEVELS_PER_PROPERTY = 10


# Level-1 values of the four properties per car; each level adds the same step for every car.
BASE_SPEED = [150, 165, 180, 200, 215, 230, 245, 260, 275, 290, 305, 320]
BASE_ACCEL = [10, 11, 12.5, 14, 15, 16.5, 18, 19.5, 21, 22.5, 24, 26]
BASE_NITRO = [3, 3.5, 4, 4.5, 5, 5.4, 5.8, 6.2, 6.6, 7, 7.5, 8]
BASE_SHIELD = [3, 3.5, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9]
STEPS = (6, 1.5, 0.5, 0.6)  # speed, acceleration, nitro, shield per level


def property_lists(car_id):
    """Value and price lists of the four properties; a car's row in the upgrade table."""
    k = car_id - 1
    bases = (BASE_SPEED[k], BASE_ACCEL[k], BASE_NITRO[k], BASE_SHIELD[k])
    speed, accel, nitro, shield = ([round(b + step * i, 2) for i in range(LEVELS_PER_PROPERTY)]
                                   for b, step in zip(bases, STEPS))
    step = 200 * (k + 1)
    prices = [0] + [step * (i + 1) for i in range(1, LEVELS_PER_PROPERTY)]
    return speed, accel, nitro, shield, prices


POWER = {"initialForce": 50, "minSpeed": 100, "minAccelera": 5, "minNitrogenTime": 2, "minSheildTime": 2,
         "speedParameter": 1, "acceleraParameter": 4, "nitrogenParameter": 8, "sheildParameter": 6}


def power(speed, accel, nitro, shield):
    p = POWER
    r = (p["initialForce"] + (accel - p["minAccelera"]) * p["acceleraParameter"]
         + (speed - p["minSpeed"]) * p["speedParameter"] + (nitro - p["minNitrogenTime"]) * p["nitrogenParameter"]
         + (shield - p["minSheildTime"]) * p["sheildParameter"])
    return math.ceil(r)


def reference_car(force):
    """The statistics of the first car and level whose power reaches `force`: what a player who
    meets the recommendation drives."""
    for car_id in range(1, len(CARS) + 1):
        lists = property_lists(car_id)[:4]
        for level in range(LEVELS_PER_PROPERTY):
            values = tuple(l[level] for l in lists)
            if power(*values) >= force:
                return values
    return tuple(l[-1] for l in property_lists(len(CARS))[:4])


def car_config(car_id, row, name_id):
    name, grade, stars, (chapter, level), videos, show = row
    speed, accel, nitro, shield, _ = property_lists(car_id)
    caps = []
    for s in range(1, stars + 1):
        cap = max(1, round(LEVELS_PER_PROPERTY * s / stars))
        caps.append({"accelerationLevel": cap, "hignSpeedLevel": cap, "nitrogenLevel": cap, "shieldTimeLevel": cap})
    compound = 10 if car_id == 1 else 10 * (car_id + 1)
    return {
        "CarName": name,
        "CarNameId": name_id,
        "carId": car_id,
        "UnLockChapter": chapter,
        "UnLockLevel": level,
        "isVideoGive": videos > 0,
        "VideoTimeGet": videos,
        "isShowCar": show,
        "baseStat": {
            "acceleration": accel[0], "maxSpeed": speed[0], "nitrogenTime": nitro[0], "shieldTime": shield[0],
            "curAccelerationLevel": 1, "curMaxSpeedLevel": 1, "curNitrogenTimeLevel": 1, "curShieldTimeLevel": 1,
            "specialRate": round(1 + 0.05 * (car_id - 1), 2), "coolingTime": max(6, 12 - car_id // 2),
            "health": 1 + (car_id - 1) // 4, "carLevel": 1,
        },
        "CarImgType": f"CarType_{grade}",
        "CarIamge": "Car_" + name.replace(" ", ""),
        "ShopCarBg": f"ShopCarBg_{grade}",
        "levelPrefab": f"Player{car_id}",
        "ShowCarName": f"ShowCar{car_id}",
        "CompoundDebrisNum": compound,
        "carDebristype": f"CarDebris{car_id}",
        "carLevel": grade,
        "carCeilings": caps,
        "EveryStarLevelDebris": [0] + [compound * s for s in range(1, stars)] if stars > 1 else [0],
    }


def catalogue():
    cars = [car_config(i, row, 1000 + i) for i, row in enumerate(CARS, start=1)]
    # The tutorial car is a variant of car 4 (its upgrade row and catalogue slot) with a fragment kind of
    # its own, which no reward names.
    tutorial = car_config(TUTORIAL_ROW, TUTORIAL_CAR, 1000 + len(CARS) + 1)
    tutorial["carDebristype"] = f"CarDebris{len(CARS) + 1}"
    # The tutorial car drives with its best values so the first race is easy, but at the starter car's
    # top speed: the lessons' swipe prompts come 25 m before a car and a lane change must clear it.
    speed, accel, nitro, shield, _ = property_lists(TUTORIAL_ROW)
    tutorial["baseStat"].update({"acceleration": accel[-1], "maxSpeed": property_lists(1)[0][0], "nitrogenTime": nitro[-1],
                                 "shieldTime": shield[-1], "health": 3})
    tutorial["levelPrefab"] = "Player1"
    return {"carConfigs": cars, "tutorialCarConfig": tutorial}


# Paint of each car's body, by car id.
PAINTS = ["#FF5A1F", "#FF2E63", "#3DFF8A", "#FFB000", "#B44DFF", "#FF8C1A", "#1FE0FF", "#E8F4FF", "#FF3DC8",
          "#C6FF1A", "#FFE81F", "#FF1F3D"]


def car_templates(assets, catalog):
    """Race templates Player1..12 and garage models ShowCar1..12, each its own model and paint, from
    the hand-made Player1 (its colliders, effects and texts; edit it and regenerate to change every car)."""
    import models
    player = json.loads((assets / "Templates/Player1.json").read_text(encoding="utf-8"))
    for car_id, paint in enumerate(PAINTS, start=1):
        race = json.loads(json.dumps(player))
        race["name"] = f"Player{car_id}"
        body = next(c for c in race["children"] if c["name"] == "Body")
        models.rebuild_body(body, models.player_parts(car_id, paint))
        models.soft_shadow(race)
        if car_id == 1:
            write_json(assets / "Templates/Player1.json", race)
        else:
            write_json(assets / f"Templates/Cars/Player{car_id}.json", race)
            catalog[f"Player{car_id}"] = f"Templates/Cars/Player{car_id}.json"
        show = {"name": f"ShowCar{car_id}", "children": [body]}
        write_json(assets / f"Templates/Garage/ShowCar{car_id}.json", show)
        catalog[f"ShowCar{car_id}"] = f"Templates/Garage/ShowCar{car_id}.json"


def traffic_models(assets):
    """The drawn parts of the traffic and special cars, by kind, in their templates' own paint."""
    import models
    for key, build in models.TRAFFIC.items():
        path = assets / f"Templates/Cars/{key}.json"
        template = json.loads(path.read_text(encoding="utf-8"))
        body = next(c for c in template["children"] if c["name"] == "Body")
        models.rebuild_body(body, build(models.cargo_of(body)))
        models.soft_shadow(template)
        write_json(path, template)


def car_property_table():
    """Each property's list, then the same lists level by level ("1|150~2|156...")."""
    names = ["highSpeed", "highSpeedPrice", "acceleration", "accelerationPrice", "nitrogen", "nitrogenPrice",
             "shield", "shieldPrice"]
    lines = ["\t".join(["carId"] + names + [n + "ByLevel" for n in names])]
    join = lambda xs: "|".join(f"{x:g}" for x in xs)
    by_level = lambda xs: "~".join(f"{level}|{x:g}" for level, x in enumerate(xs, start=1))
    for car_id in range(1, len(CARS) + 1):
        speed, accel, nitro, shield, prices = property_lists(car_id)
        lists = [speed, prices, accel, prices, nitro, prices, shield, prices]
        lines.append("\t".join([str(car_id)] + [join(l) for l in lists] + [by_level(l) for l in lists]))
    return "\n".join(lines) + "\n"


# The effect table: id, name, template address of the effect.
FX = [(1, "PickupCoin"), (2, "PickupNitro"), (3, "PickupTime"), (4, "Crash"), (5, "SideCrash"),
      (6, "AmbulanceWarning")]


def fx_table():
    lines = ["fxId\tname\tpath"]
    lines += [f"{fx_id}\t{name}\tAssets/03.Effects/{name}.prefab" for fx_id, name in FX]
    return "\n".join(lines) + "\n"


def level_debris_table(level_count):
    """The fragment rewards and chest points of each level, with the chest cycle that level's first
    clear stands in: first clears are made in level order, so the cycle of each level follows from the
    chest counter, which pays a chest at 100 points and carries the rest (residue: first clears still
    missing after this one; total: first clears in the cycle)."""
    rows = []
    for index in range(1, level_count + 1):
        t = tier(index)
        car = min(len(CARS), 2 + index // 7)
        pairs = [f"{car}|{4 + t}"]
        if index % 3 == 0:
            pairs.append(f"{min(len(CARS), car + 1)}|{2 + t // 2}")
        points = 50 if index % 5 == 0 else 25
        chest = 1 + (index - 1) * 6 // level_count
        rows.append([str(index), "~".join(pairs), str(points), str(chest), str(chest)])
    cycles, cycle, bar = [], [], 0
    for row in rows:
        cycle.append(row)
        bar += int(row[2])
        if bar >= 100:
            bar -= 100
            cycles.append((cycle, len(cycle)))
            cycle = []
    if cycle:
        # The last cycle is not complete: it counts the clears of 25 points it would still need.
        cycles.append((cycle, len(cycle) + -(-(100 - bar) // 25)))
    lines = ["levelIndex\tcarDebris\tchestPoints\topenChest\tshowReward\tresidue\ttotal", "0\t1|10\t0\t1\t1\t0\t100"]
    for cycle, total in cycles:
        for k, row in enumerate(cycle):
            lines.append("\t".join(row + [str(total - k - 1), str(total)]))
    return "\n".join(lines) + "\n"


def chest_table():
    lines = ["chestId\tcarDebris\tcoins"]
    for chest in range(1, 7):
        a, b = min(len(CARS), chest + 1), min(len(CARS), chest + 3)
        lines.append(f"{chest}\t{a}|{10 + 2 * chest}~{b}|{4 + chest}\t{1000 + 750 * chest}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Language: the hand-written rows are kept; these are added (or replace rows of the same id).
CAR_NAMES_ZH = ["石子", "黄莺", "红隼", "风暴", "君王", "沙丘行者", "海市", "冰川", "极光", "猎鹰", "新星", "巅峰",
                "教练车"]
TIPS = [
    ("左右滑动切换车道，避开前方车辆。", "Swipe left or right to change lane and dodge the cars ahead."),
    ("向上滑动可以跳跃，越过障碍。", "Swipe up to jump over obstacles."),
    ("收集氮气瓶，氮气槽满后自动冲刺。", "Collect nitro bottles; a full gauge gives you a sprint."),
    ("贴近超车可以获得完美超车。", "Overtake close to a car for a perfect overtake."),
    ("连续超车可以提高连击数。", "Overtake without pause to raise your combo."),
    ("护盾充满三分之一后即可使用。", "The shield can be used once a third of it is charged."),
    ("碰撞会扣除护盾能量。", "Every hit takes some of your shield charge."),
    ("坡道能让你飞得更远。", "Ramps send you flying further."),
    ("时间道具可以延长比赛时间。", "Time pickups add seconds to the race clock."),
    ("经过检查点会给你额外的时间。", "Checkpoints give you extra time."),
    ("注意油渍，它会让车辆打滑。", "Watch out for oil: it makes your car skid."),
    ("救护车从后方驶来时请让行。", "Make way when an ambulance comes from behind."),
    ("装甲车需要多次撞击才会让路。", "An armoured van needs several rams before it gives way."),
    ("升级车辆可以提高战力。", "Upgrading your car raises its power."),
    ("收集碎片可以组装新车。", "Collect fragments to assemble new cars."),
    ("升星可以提高车辆属性的上限。", "A new star raises the caps of your car's properties."),
    ("观看视频可以获得免费金币。", "Watch a video to get free coins."),
    ("宝箱中有金币和车辆碎片。", "Chests hold coins and car fragments."),
    ("每个章节的最后一关是首领赛。", "The last level of every chapter is a boss race."),
]
SCREEN_TEXTS = {
    2004005: ("chapter", "locked title", "章节未解锁", "Chapter locked"),
    2004006: ("chapter", "target one", "完成第%s章", "Complete chapter %s"),
    2004007: ("chapter", "target two", "获得%s颗星", "Collect %s stars"),
    2030002: ("garage", "gift countdown", "%s后获得赞助车辆", "Sponsor car arrives in %s"),
    2007001: ("intro", "skip button", "跳过", "Skip"),
}

# The first race's lessons and the explain pop-ups of the tutorial overlay.
TUTORIAL_TEXTS = {
    3000001: ("tutorial", "swipe hint", "向左滑动超车", "Swipe left to overtake"),
    3000002: ("tutorial", "swipe hint", "向右滑动超车", "Swipe right to overtake"),
    3000003: ("tutorial", "swipe hint", "向上滑动跳跃", "Swipe up to jump"),
    3001001: ("tutorial", "speaker", "柯拉", "Corra"),
    3001002: ("tutorial", "speaker", "贝尔凡", "Belvane"),
    3001003: ("tutorial", "speaker", "泰西克", "Tessik"),
    3001004: ("tutorial", "speaker", "布伦", "Brenn"),
    3002001: ("tutorial", "first race", "欢迎来到极速车道！我是柯拉，你的赛车工程师。",
              "Welcome to Nitro Lanes! I'm Corra, your race engineer."),
    3002002: ("tutorial", "first race", "这条路上车很多，超车才能领先。", "Traffic is heavy out here. Overtaking is how you get ahead."),
    3002003: ("tutorial", "first race", "让我看看你的本事。注意前方！", "Let's see what you can do. Watch the road ahead!"),
    3002004: ("tutorial", "first race", "这就是氮气的威力！挡路的都能撞开。",
              "That's the power of nitro! Smash through anything in your way."),
    3002005: ("tutorial", "first race", "你准备好了。冲向终点吧！", "You're ready. Race to the finish line!"),
    2008001: ("tutorial", "overtake tip", "超车", "Overtake"),
    2020001: ("tutorial", "explain button", "继续", "Continue"),
    2020002: ("tutorial", "explain title", "超车", "Overtake"),
    2020003: ("tutorial", "explain text", "在接近前车时变道，就能超过它。擦身而过更精彩。",
              "Change lanes just before you reach a car to pass it. The closer you pass, the better."),
    2020004: ("tutorial", "explain title", "跳跃", "Jump"),
    2020005: ("tutorial", "explain text", "向上滑动，跳过前方的车辆。", "Swipe up to jump over the cars in front of you."),
    2020006: ("tutorial", "explain title", "氮气", "Nitro"),
    2020007: ("tutorial", "explain text", "吃到氮气罐后，氮气燃烧时可以撞开车流。",
              "Pick up a nitro can: while the nitro burns you smash through traffic."),
    2020008: ("tutorial", "explain title", "小心", "Watch out"),
    2020009: ("tutorial", "explain text", "撞上车辆会损坏你的车。躲避、超车，冲向终点！",
              "Crashing into traffic damages your car. Dodge, overtake and reach the finish!"),
    2020010: ("tutorial", "explain title", "救护车", "Ambulance"),
    2020011: ("tutorial", "explain text", "救护车从后方驶来，请让开它的车道！",
              "An ambulance is coming up from behind. Make way and keep out of its lane!"),
    2020012: ("tutorial", "explain title", "升级", "Upgrade"),
    2020013: ("tutorial", "explain text", "在车库里花金币升级你的赛车。", "Spend coins in the garage to upgrade your cars."),
    2020014: ("tutorial", "explain title", "限时赛", "Time race"),
    2020015: ("tutorial", "explain text", "在时间用完前到达终点。计时道具能增加时间。",
              "Reach the finish before the clock runs out. Time pickups add seconds."),
    2020016: ("tutorial", "explain title", "积分赛", "Score race"),
    2020017: ("tutorial", "explain text", "超车、收集金币，达到目标分数。",
              "Overtake and collect coins to reach the target score."),
    2020018: ("tutorial", "explain title", "超车赛", "Overtake race"),
    2020019: ("tutorial", "explain text", "超过目标要求的车辆数。", "Overtake as many cars as the goal asks for."),
    2020020: ("tutorial", "explain title", "分段赛", "Stage race"),
    2020021: ("tutorial", "explain text", "在每段的时间用完前通过它。", "Clear each stage before its time runs out."),
    2020022: ("tutorial", "explain title", "检查点赛", "Checkpoint race"),
    2020023: ("tutorial", "explain text", "在检查点所在的车道穿过它们。", "Drive through each checkpoint in its lane."),
    2020024: ("tutorial", "explain title", "竞速赛", "Distance race"),
    2020025: ("tutorial", "explain text", "在时限内到达终点。", "Reach the finish line within the time limit."),
    2020026: ("tutorial", "explain title", "连击赛", "Combo race"),
    2020027: ("tutorial", "explain text", "接连超车，打出连击。", "Chain overtakes one after another to build your combo."),
    2020028: ("tutorial", "explain title", "救护车赛", "Ambulance race"),
    2020029: ("tutorial", "explain text", "这条路上会有救护车，为它让出车道。",
              "Ambulances come through on this road. Keep their lane clear."),
    2020030: ("tutorial", "explain title", "保速赛", "Speed race"),
    2020031: ("tutorial", "explain text", "把速度保持在目标之上，直到目标完成。",
              "Keep your speed above the target for as long as the goal asks."),
    2020032: ("tutorial", "explain title", "连续检查点", "Checkpoint chain"),
    2020033: ("tutorial", "explain text", "一个接一个地通过检查点，一个都不能漏。",
              "Pass the checkpoints one after another without missing one."),
}


def add_rows(rows, more, source):
    """Adds rows; one id given two different texts is an error naming both sources (its group and
    note are the first source's)."""
    for i, row in more.items():
        if i in rows and rows[i][0][2:] == tuple(row)[2:]:
            continue
        if i in rows:
            raise SystemExit(f"language id {i}: {source} gives {tuple(row)!r}, {rows[i][1]} gave {rows[i][0]!r}")
        rows[i] = (tuple(row), source)


def text_modules():
    """The screens' texts: every tools/content/texts/*.py holds ROWS = {id: (group, note, Chinese, English)}."""
    import importlib.util
    for path in sorted((Path(__file__).resolve().parent / "texts").glob("*.py")):
        found = importlib.util.spec_from_file_location(f"texts_{path.stem}", path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        yield f"texts/{path.name}", module.ROWS


def language_rows(cars):
    rows = {}
    add_rows(rows, {car["CarNameId"]: ("car", "name", CAR_NAMES_ZH[car["CarNameId"] - 1001], car["CarName"])
                    for car in cars}, "car names")
    add_rows(rows, {i: ("loading", "tip", zh, en) for i, (zh, en) in enumerate(TIPS, start=2000001)}, "tips")
    add_rows(rows, SCREEN_TEXTS, "SCREEN_TEXTS")
    add_rows(rows, TUTORIAL_TEXTS, "TUTORIAL_TEXTS")
    for source, more in text_modules():
        add_rows(rows, more, source)
    return {i: row for i, (row, _) in rows.items()}


def merge_language(path, rows):
    """Keeps the existing table's rows (which may hold quoted multi-line cells) and appends ours."""
    text = path.read_text(encoding="utf-8")
    records, current = [], ""
    for line in text.split("\n")[1:]:
        current = line if not current else current + "\n" + line
        if current.count('"') % 2 == 0:
            if current.strip():
                records.append(current)
            current = ""
    header = text.split("\n", 1)[0]
    kept = [r for r in records if int(r.split("\t", 1)[0]) not in rows]
    ours = ["\t".join([str(i), *rows[i]]) for i in sorted(rows)]
    body = sorted(kept + ours, key=lambda r: int(r.split("\t", 1)[0]))
    return header + "\n" + "\n".join(body) + "\n"


# ---------------------------------------------------------------------------------------------
def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    args = parser.parse_args()
    assets = Path(args.assets)

    import rules
    import scenes
    import timelines
    level_data = json.loads((assets / "Data/LevelData.json").read_text(encoding="utf-8"))
    CHAPTER_ONE_RULES[:] = [{k: v for k, v in l.items() if k.endswith("Rule")}
                            for l in level_data["levelChapters"][0]["levels"]]
    level_data["levelChapters"] = levels_of_chapters(rules.level_rules)
    level_data["tutorialLevel"].update(
        rules.level_rules("City", "Distance", 0, False, tutorial=True, level=level_data["tutorialLevel"]))
    endless_base = dict(level_data["endlessModeLevel"][0]) if level_data["endlessModeLevel"] else {}
    level_data["endlessModeLevel"] = []
    for n, (env, day) in enumerate([("City", "Night"), ("Desert", "Noon"), ("Snow", "Morning")], start=1):
        endless = dict(endless_base)
        endless.update({"levelId": n, "levelIndex": 0, "model": "EndlessMode", "enviorment": env, "dayTime": day,
                        "levelType": "normal", "distance": 100000, "targetValue": 0, "extraTargetValue": 0,
                        "time": 90 + 30 * n, "extraTasks": []})
        endless.update(rules.level_rules(env, "EndlessMode", 2 + 2 * (n - 1), False, level=endless,
                                         reference=reference_car(recommended_force(20 * n))))
        endless["recomemendForce"] = 0
        level_data["endlessModeLevel"].append(endless)
    write_json(assets / "Data/LevelData.json", level_data)

    cars = catalogue()
    write_json(assets / "Data/CarConfigSum.json", cars)
    (assets / "ConfigTable/CarProperty.txt").write_text(car_property_table(), encoding="utf-8")
    count = sum(len(c["levels"]) for c in level_data["levelChapters"])
    (assets / "ConfigTable/LevelCarDebris.txt").write_text(level_debris_table(count), encoding="utf-8")
    (assets / "ConfigTable/ChestTreasure.txt").write_text(chest_table(), encoding="utf-8")
    (assets / "ConfigTable/FX.txt").write_text(fx_table(), encoding="utf-8")
    language = assets / "ConfigTable/Language.txt"
    language.write_text(merge_language(language, language_rows(cars["carConfigs"] + [cars["tutorialCarConfig"]])),
                        encoding="utf-8")
    rules.write_rule_assets(assets, write_json)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    # The level-test screen's own copy of the first chapter.
    write_json(assets / "Data/LevelChapter1.json", level_data["levelChapters"][0])
    catalog["LevelChapter1"] = "Data/LevelChapter1.json"
    scenes.write_scenes(assets, write_json, catalog)
    timelines.write_timelines(assets, write_json, catalog)
    car_templates(assets, catalog)
    traffic_models(assets)
    write_json(assets / "catalog.json", dict(sorted(catalog.items())))


if __name__ == "__main__":
    os.sys.path.insert(0, str(Path(__file__).resolve().parent))
    main()
