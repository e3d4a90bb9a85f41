"""The camera sequences of a race: the intro of every race scene, the intro of a Race level that
looks over the rivals on the grid, and the ending. Their camera paths are follow offsets from the
followed car; the intros last exactly the tuning asset's `introTime`, the time the race waits
before it starts, so the camera hands over to the chase camera as the race begins."""

import json

RACE_INTRO = "Timeline/RaceIntro"
RACE_INTRO_RIVALS = "Timeline/RaceIntroRivals"
RACE_ENDING = "Timeline/RaceEnding"

START_CAM = "CameraRig/StartCam"
END_CAM = "CameraRig/EndCam"
RIG = "CameraRig"


def shot(camera, start, end, offset_from, offset_to):
    return {"start": round(start, 3), "end": round(end, 3), "camera": camera,
            "offsetFrom": offset_from, "offsetTo": offset_to}


def event(time, name, value=0, target=RIG):
    return {"time": round(time, 3), "target": target, "name": name, "intParameter": value}


def race_intro(length):
    # In front of the car low and close, then a sweep from the side round to the chase position.
    half = length / 2
    return {"duration": length, "cameraShots": [
        shot(START_CAM, 0, half, [6.0, 2.5, 15.0], [3.0, 1.8, 11.0]),
        shot(START_CAM, half, length, [-9.0, 4.0, 4.0], [-0.5, 8.0, -12.0]),
    ]}


def race_intro_rivals(length):
    # The grid of a race: a look at each rival's start lane, then the player's car (lane 1).
    third = length / 3
    return {"duration": length, "cameraShots": [
        shot(START_CAM, 0, third, [5.0, 2.5, 13.0], [3.0, 3.0, 10.0]),
        shot(START_CAM, third, 2 * third, [-5.0, 2.5, 13.0], [-3.0, 3.0, 10.0]),
        shot(START_CAM, 2 * third, length, [-8.0, 5.0, 4.0], [-0.5, 8.0, -12.0]),
    ], "events": [
        event(0, "LookTargetAtLane", 0),
        event(third, "LookTargetAtLane", 2),
        event(2 * third, "LookTargetAtLane", 1),
    ]}


def race_ending():
    # Round the finished car: from behind and above to a low look from the front.
    return {"duration": 6, "cameraShots": [
        shot(END_CAM, 0, 3, [-8.0, 5.0, 16.0], [-10.0, 3.0, 6.0]),
        shot(END_CAM, 3, 6, [9.0, 2.5, 13.0], [4.0, 5.0, 18.0]),
    ], "events": [event(0, "LookEndingTarget")]}


def write_timelines(assets, write_json, catalog):
    config = json.loads((assets / "Data/GlobalConfig.json").read_text(encoding="utf-8"))
    length = float(config["introTime"])
    for address, timeline in ((RACE_INTRO, race_intro(length)), (RACE_INTRO_RIVALS, race_intro_rivals(length)),
                              (RACE_ENDING, race_ending())):
        write_json(assets / f"{address}.json", timeline)
        catalog[address] = f"{address}.json"
