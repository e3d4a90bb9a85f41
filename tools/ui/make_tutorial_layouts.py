#!/usr/bin/env python3
"""Writes the tutorial overlay into assets/: the layout TutorialPanel (story dialogue with portrait and
name, click catcher, swipe hints, the eight button fingers, explain pop-up, chapter reward and overtake
tip), the explain pop-ups' picture items under Templates/Tutorial/ and the overlay's clips, on the
1080x1920 reference canvas. Each finger's group takes the rect of the button it points at, read from
that screen's layout (written by its own generator first), so the finger lands on the real button at
any screen shape. Deterministic; run `python3 tools/ui/make_tutorial_layouts.py` and commit the output."""

import argparse
import json
from pathlib import Path

from layout_kit import (GOLD, INK_LIGHT, WHITE, animation, button, clip, filled, image, node, panel_root, rect,
                        scale_curves, stretch, text, write_catalog, write_json)

ROOT = Path(__file__).resolve().parents[2]
WIDTH, HEIGHT = 1080, 1920


# ---- where the other screens' buttons are ----

class Edges:
    """A rect as four edges, each a*size + b of the canvas (x edges in widths, y edges in heights): a
    chain of rect transforms collapses into one such rect, whose a are anchors and b offsets."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @staticmethod
    def canvas():
        return Edges((0.0, 0.0), (0.0, 0.0), (1.0, 0.0), (1.0, 0.0))

    def child(self, rt):
        amin, amax = rt.get("anchorMin", [0.5, 0.5]), rt.get("anchorMax", rt.get("anchorMin", [0.5, 0.5]))
        pivot, pos, size = rt.get("pivot", [0.5, 0.5]), rt.get("anchoredPosition", [0, 0]), rt.get("sizeDelta", [0, 0])

        def edge(lo, hi, anchor, offset):
            return (lo[0] + anchor * (hi[0] - lo[0]), lo[1] + anchor * (hi[1] - lo[1]) + offset)
        off_min = [pos[i] - size[i] * pivot[i] for i in (0, 1)]
        off_max = [pos[i] + size[i] * (1 - pivot[i]) for i in (0, 1)]
        return Edges(edge(self.x0, self.x1, amin[0], off_min[0]), edge(self.y0, self.y1, amin[1], off_min[1]),
                     edge(self.x0, self.x1, amax[0], off_max[0]), edge(self.y0, self.y1, amax[1], off_max[1]))

    def rect_transform(self):
        off_min, off_max = (self.x0[1], self.y0[1]), (self.x1[1], self.y1[1])
        size = [off_max[i] - off_min[i] for i in (0, 1)]
        return {"type": "RectTransform", "anchorMin": [self.x0[0], self.y0[0]], "anchorMax": [self.x1[0], self.y1[0]],
                "pivot": [0.5, 0.5], "anchoredPosition": [off_min[i] + size[i] * 0.5 for i in (0, 1)],
                "sizeDelta": size}


def find_rect(assets, layout, path, moved=None, extra=None):
    """The edges of `path` in a layout; `moved` sets the anchoredPosition of nodes that the screen moves
    at run time (a page shown, a list scrolled), `extra` appends a rect transform below the path (the
    first item a layout group places)."""
    tree = json.loads((assets / "Layouts" / f"{layout}.json").read_text(encoding="utf-8"))
    edges, walked, n = Edges.canvas(), [], tree
    for name in path.split("/"):
        kids = [c for c in n.get("children", []) if c["name"] == name]
        if not kids:
            raise SystemExit(f"{layout}.json: no child '{name}' on the way to '{path}' (a finger points there)")
        n = kids[0]
        walked.append(name)
        rt = dict(n["components"][0])
        if moved and "/".join(walked) in moved:
            rt.update(moved["/".join(walked)])
        edges = edges.child(rt)
    return edges.child(extra) if extra else edges


def first_in_vertical_list(assets, layout, content, template):
    """The rect of the first item that a content's vertical layout group places at its top."""
    tree = json.loads((assets / "Layouts" / f"{layout}.json").read_text(encoding="utf-8"))
    n = tree
    for name in content.split("/"):
        n = [c for c in n["children"] if c["name"] == name][0]
    group = [c for c in n["components"] if c["type"] == "VerticalLayoutGroup"][0]
    item = json.loads((assets / "Templates" / template).read_text(encoding="utf-8"))["components"][0]
    return rect((0.5, 1), pivot=(0.5, 1), pos=(0, -group["padding"]["top"]), size=tuple(item["sizeDelta"]))


# ---- the layout ----

def dialogue():
    name = node("NamePart", rect((0, 1), pivot=(0, 0.5), pos=(300, 6), size=(400, 100)),
                image("ButtonOrange", sliced=True),
                children=[node("Text", stretch(), text("Corra", 52, WHITE))])
    content = node("ContentPart", stretch((20, -30), (-120, -150)),
                   children=[node("Text", stretch(), text("", 50, WHITE, "UpperLeft", lineSpacing=1.15))])
    bottom = node("BottomPart", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 400)),
                  image("PanelDark", sliced=True, raycast=True),
                  children=[node("Accent", rect((0, 1), (1, 1), (0.5, 1), (0, -4), (-40, 8)),
                                 image("White", color="#4FD2FF90")),
                            name, content])
    halo = node("Halo", rect((0, 0), pivot=(0, 0), pos=(-34, 250), size=(370, 370)), image("Glow", color="#4FD2FF70"))
    portrait = node("PortraitPart", rect((0, 0), pivot=(0, 0), pos=(16, 300), size=(270, 270)),
                    image("PortraitCorra", preserveAspect=True))
    frame = node("PortraitFrame", rect((0, 0), pivot=(0, 0), pos=(6, 290), size=(290, 290)),
                 image("RoundFrame", color="#4FD2FFFF"))
    part = node("DialoguePart", rect((0, 0), (1, 0), (0.5, 0), (0, 40), (-60, 580)),
                children=[halo, bottom, frame, portrait])
    popup = node("DialoguePopup", stretch(), {"type": "CanvasGroup", "alpha": 1},
                 animation("DialoguePopup_In", "DialoguePopup_Out", unscaled=True), children=[part], active=False)
    return node("Dialogue", stretch(), children=[popup])


def swipe_area(name, sprite, offsets):
    arrows = [node(f"Arrow{i}", rect(pos=offset, size=(220, 220)), image(sprite, color="#7CF29AFF"))
              for i, offset in enumerate(offsets)]
    return node(name, rect(pos=(0, 140), size=(900, 600)), animation(f"{name}_Standby", unscaled=True),
                children=arrows, active=False)


def finger_group(name, edges, nested=False):
    """A finger over a button: the group takes the button's rect; the finger (its clip player) presses
    at the button's centre with a ring around it."""
    ring = node("Ring", rect(size=(200, 200)), image("GuideRing"))
    hand = node("Finger", rect(pivot=(0.2, 0.9), pos=(30, -40), size=(170, 200)), image("GuideFinger"))
    finger = node("parent", rect(size=(10, 10)), animation("GuideItem__ShortPress", "GuideItem__LongPress"),
                  children=[ring, hand])
    inner = node("part", stretch(), children=[finger]) if nested else finger
    group = {"name": name, "active": False, "components": [edges.rect_transform()], "children": [inner]}
    return group


def guide_items(assets):
    lobby = "MainPanel"
    match_page = {"MiddlePart/Viewport/Page": {"anchoredPosition": [0, 0]}}
    garage_page = {"MiddlePart/Viewport/Page": {"anchoredPosition": [-WIDTH, 0]}}
    garage_content = "MiddlePart/Viewport/Page/GaragePart/ScrollView/Viewport/Content"
    # The level map rests with level 1 of the chapter at the bottom of its view.
    level_rest = {"MiddlePart/Scroll View/Viewport/Content": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                               "pivot": [0.5, 0], "anchoredPosition": [0, 0]}}
    fingers = [
        finger_group("SelectGarage", find_rect(assets, lobby, "BottomPart/ButtonGarage")),
        finger_group("SelectVehicleItem", find_rect(
            assets, lobby, garage_content, garage_page,
            first_in_vertical_list(assets, lobby, garage_content, "Garage/GarageItem.json"))),
        finger_group("SelectSynthesisVehicle", find_rect(
            assets, "VehicleInfoPanel", "MiddlePart/AttributePart/ButtonPart/UnLockVehicle/ButtonGet"), nested=True),
        finger_group("SelectPlayGame", find_rect(assets, lobby, "MiddlePart/Viewport/Page/MatchPart/ButtonStart",
                                                 match_page)),
        finger_group("SelectLevelOne", find_rect(
            assets, "LevelPanel", "MiddlePart/Scroll View/Viewport/Content/MiddlePart/Region1/LevelItem1", level_rest)),
        finger_group("SelectTaskExplain", find_rect(assets, "TaskPopup", "MiddlePart/ButtonNext")),
        finger_group("SelectVehicleSelect", find_rect(assets, "VehicleSeletPanel", "MiddlePart/ButtonPart/ButtonStart"),
                     nested=True),
        finger_group("SelectEndlessBtn", find_rect(assets, lobby, "MiddlePart/Viewport/Page/MatchPart/ButtonEndless",
                                                   match_page)),
    ]
    hint = node("UIBottom", rect(pos=(0, -300), size=(860, 150)), image("PanelDark", sliced=True),
                children=[node("TextContent", stretch(size=(-60, 0)), text("", 56, GOLD))], active=False)
    return node("GuideItem", stretch(), children=[*fingers, hint])


def overtake_tip():
    combo = node("TextCombo", rect((1, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(220, 110)),
                 text("", 84, WHITE, "MiddleLeft"))
    label = node("Text", rect((0.5, 1), pivot=(1, 1), pos=(40, 0), size=(400, 110)),
                 text("", 76, "#FFC21A", "MiddleRight"), children=[combo])
    bar = node("ProgressPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(540, 44)),
               children=[node("ProgressBar", stretch(), image("BarBackground", sliced=True),
                              children=[node("StateOvertake", stretch(size=(-8, -8)), filled("BarFill", "#FFC21AFF"))])])
    return node("ShowTipOvertake", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(620, 200)),
                {"type": "CanvasGroup", "alpha": 1}, animation("ShowTipsOvertake_In", "ShowTipsOvertake_Out"),
                children=[node("Content", stretch(), children=[label, bar])], active=False)


def click_catcher():
    hint = node("Hint", rect((1, 0), pivot=(1, 0), pos=(-80, 70), size=(600, 70)),
                text("Tap to continue", 40, "#FFE27A", "LowerRight"), active=False)
    return node("Btn", stretch(), {"type": "NonDrawingGraphic"}, {"type": "Button", "transition": "None"},
                children=[hint], active=False)


def explain_popup():
    title = node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 110)), text("", 72, "#2A3360"))
    picture = node("ExplainGroup", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(760, 460)),
                   image("PanelDark", sliced=True))
    body = node("TextContent", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -690), size=(800, 360)),
                text("", 50, "#3A4470", "UpperCenter", lineSpacing=1.15))
    panel = node("BottomPart", rect(pos=(0, 60), size=(920, 1180)), image("PanelRound", sliced=True, raycast=True),
                 children=[title, picture, body])
    go = button("ExplainPopup/ButtonNext", "ButtonGreen", rect(pos=(0, -530), size=(520, 150)), 60)
    return node("ExplainPopup", stretch(), {"type": "CanvasGroup", "alpha": 1},
                animation("ExplainPopup_In", "ExplainPopup_Out", unscaled=True),
                children=[node("Dim", stretch(), image("UIBlack", raycast=True)), panel, go], active=False)


def reward_popup():
    root = "GetRewardPopup/MiddlePart"
    card = node("GoldCardItem", rect(size=(300, 360)), image("PanelDark", sliced=True),
                children=[node("Glow", rect(pos=(0, 40), size=(300, 300)), image("Glow", color="#FFD34D90")),
                          node("Icon", rect(pos=(0, 40), size=(170, 170)), image("Coin")),
                          node("StateName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(280, 60)),
                               children=[node("Text", stretch(), text("", 44, INK_LIGHT))]),
                          node("StateNumber", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(280, 80)),
                               children=[node("Textvalue", stretch(), text("0", 64, GOLD))])])
    cards = node("VehicleCardList", rect(pos=(0, -60), size=(820, 400)), children=[
        node("Scroll View", stretch(), children=[
            node("Viewport", stretch(), children=[node("Content", stretch(), children=[card])])])])
    tip = node("TextReward", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(820, 110)), text("", 70, GOLD))
    explain = node("ExplainPart", rect(pos=(0, 80), size=(900, 700)), image("PanelDark", sliced=True, raycast=True),
                   children=[node("RewardPart", stretch(), children=[tip, cards])])
    shine = node("Shine", rect(pos=(0, 320), size=(900, 900)), image("Glow", color="#FFD34D40"))
    receive = button(f"{root}/ButtonNext", "ButtonGreen", rect(pos=(0, -380), size=(520, 150)), 60)
    middle = node("MiddlePart", stretch(), children=[shine, explain, receive])
    return node("GetRewardPopup", stretch(), {"type": "CanvasGroup", "alpha": 1},
                children=[node("UIBlack", stretch(), image("UIBlack", raycast=True)), middle], active=False)


def tutorial_panel(assets):
    return panel_root("TutorialPanel", children=[
        dialogue(),
        swipe_area("LeftArea", "ArrowLeft", [(-260, 0), (0, 0), (260, 0)]),
        swipe_area("RightArea", "ArrowRight", [(260, 0), (0, 0), (-260, 0)]),
        swipe_area("OnArea", "ArrowUp", [(0, 200), (0, 20), (0, -160)]),
        guide_items(assets),
        overtake_tip(),
        click_catcher(),
        explain_popup(),
        reward_popup(),
        node("Mask", stretch(), image("UIBlack"), active=False),
    ])


# ---- the explain pop-ups' pictures ----

PICTURES = {
    "ExplainItem_CheckRace": "ModeCheckpoint", "ExplainItem_FractionRace": "ModePoint", "ExplainItem_Jump": "ArrowUp",
    "ExplainItem_LimitedTimeRace": "ModeTime", "ExplainItem_Overtake": "ModeOvertake",
    "ExplainItem_OvertakeRace": "ModeOvertake", "ExplainItem_StageRace": "ModeSegment",
    "ExplainItem_Stunt": "ModeKeepSpeed", "ExplainItem_StuntRace": "ModeCrash", "ExplainItem_Notice": "ModeCrash",
    "ExplainItem_Ambulance": "CarTruck", "ExplainItem_Upgrade": "StarFilled", "ExplainItem_SpeedRace": "ModeDistance",
    "ExplainItem_FollowOvertakeRace": "ModeCombo", "ExplainItem_AmbulanceRace": "CarTruck",
    "ExplainItem_SpeedHourRace": "ModeKeepSpeed", "ExplainItem_FollowCheckRace": "ModeCheckpoint",
}
# The two pictures that play a clip of their own name.
PICTURE_CLIPS = ("ExplainItem_FractionRace", "ExplainItem_OvertakeRace")


def explain_item(name):
    extra = [animation(name, unscaled=True)] if name in PICTURE_CLIPS else []
    return node(name, stretch(size=(-60, -60)), image(PICTURES[name], preserveAspect=True), *extra)


# ---- clips ----

def pulse(path, low, high, length):
    return scale_curves(path, [(0, low), (length / 2, high), (length, low)])


CLIPS = [
    clip("DialoguePopup_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0.4), (0.2, 1)]),
                                   *scale_curves("DialoguePart", [(0, 0.85), (0.2, 1.03), (0.3, 1)])]),
    clip("DialoguePopup_Out", 0.25, [("", "CanvasGroup.alpha", [(0, 1), (0.25, 0)]),
                                     *scale_curves("DialoguePart", [(0, 1), (0.25, 0.9)])]),
    clip("GuideItem__ShortPress", 0.8, [*scale_curves("Finger", [(0, 1), (0.3, 0.82), (0.45, 0.82), (0.8, 1)]),
                                        *scale_curves("Ring", [(0, 0.6), (0.45, 0.6), (0.8, 1.25)]),
                                        ("Ring", "Graphic.color.a", [(0, 0), (0.4, 0), (0.45, 1), (0.8, 0)])], "loop"),
    clip("GuideItem__LongPress", 1.4, [*scale_curves("Finger", [(0, 1), (0.3, 0.82), (1.1, 0.82), (1.4, 1)]),
                                       *scale_curves("Ring", [(0, 0.6), (0.3, 0.6), (1.1, 1.3)]),
                                       ("Ring", "Graphic.color.a", [(0, 0), (0.3, 1), (1.1, 0)])], "loop"),
    clip("LeftArea_Standby", 0.9, [(f"Arrow{i}", "Graphic.color.a", [(0, 0.25), (0.15 + 0.2 * (2 - i), 1), (0.9, 0.25)])
                                   for i in range(3)], "loop"),
    clip("RightArea_Standby", 0.9, [(f"Arrow{i}", "Graphic.color.a", [(0, 0.25), (0.15 + 0.2 * (2 - i), 1), (0.9, 0.25)])
                                    for i in range(3)], "loop"),
    clip("OnArea_Standby", 0.9, [(f"Arrow{i}", "Graphic.color.a", [(0, 0.25), (0.15 + 0.2 * (2 - i), 1), (0.9, 0.25)])
                                 for i in range(3)], "loop"),
    # Starts part-faded, not invisible: the pop-up takes its press from its first frame.
    clip("ExplainPopup_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0.4), (0.15, 1)]),
                                  *scale_curves("BottomPart", [(0, 0.7), (0.2, 1.04), (0.3, 1)])]),
    clip("ExplainPopup_Out", 0.25, [("", "CanvasGroup.alpha", [(0, 1), (0.25, 0)]),
                                    *scale_curves("BottomPart", [(0, 1), (0.25, 0.8)])]),
    clip("ExplainItem_FractionRace", 1.2, pulse("", 1, 1.12, 1.2), "loop"),
    clip("ExplainItem_OvertakeRace", 1.2, pulse("", 1, 1.12, 1.2), "loop"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    assets = Path(parser.parse_args().assets)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    layout = tutorial_panel(assets)
    write_json(assets / "Layouts" / "TutorialPanel.json", layout)
    catalog["TutorialPanel"] = "Layouts/TutorialPanel.json"
    (assets / "Templates" / "Tutorial").mkdir(parents=True, exist_ok=True)
    for name in PICTURES:
        write_json(assets / "Templates" / "Tutorial" / f"{name}.json", explain_item(name))
        catalog[name] = f"Templates/Tutorial/{name}.json"
    for c in CLIPS:
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
