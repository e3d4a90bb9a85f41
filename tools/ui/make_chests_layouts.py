#!/usr/bin/env python3
"""Writes the new-car and chest screens into assets/: the layouts GetCarAndRisingStarPanel, ChestPanel,
NewCarTipsPanel and UnlockChapterPopup, the unlock card template, the 3D chest room
"BoxRoom" with its chest that drops and opens, and their clips, on the 1080x1920 reference canvas.
Deterministic; run `python3 tools/ui/make_chests_layouts.py` and commit the output."""

import argparse
import json
import sys
from pathlib import Path

from layout_kit import (BLUE, GOLD, INK_LIGHT, WHITE, animation, bare, blocker, button, clip, filled, image, node,
                        panel_root, rect, scale_curves, stretch, text, write_catalog, write_json)

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
import models  # noqa: E402  (the primitives of the 3D models)

NAVY = "#16204AF0"
DEEP = "#0B1330E8"
GREEN = "#7CFF5A"


def grid(cell, spacing=(24, 24), align="MiddleCenter"):
    return {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing), "childAlignment": align}


def label(name, transform, value, size, colour=WHITE, align="MiddleCenter", children=(), active=True, **extra):
    return node(name, transform, text(value, size, colour, align, **extra), children=children, active=active)


# ---- templates: the star slot and the reward cards ----


def card_back(*children, name):
    return node(name, rect(size=(240, 320)), image("PanelDark", sliced=True, color="#FFFFFFFF"),
                {"type": "CanvasGroup", "alpha": 1}, children=list(children))


def unlock_card():
    content = node("ContentPart", stretch(), children=[
        node("TitlePart", rect((0, 1), (1, 1), (0.5, 1), (0, -8), (-16, 40)),
             children=[node("VehicleType", stretch(), image("PanelRound", sliced=True, color="#3552A8FF"))]),
        node("Vehicle", rect((0.5, 0.55), size=(200, 130)), image("CarSports", preserveAspect=True)),
        label("TextName", rect((0, 0.18), (1, 0.32), (0.5, 0.5), (0, 0), (0, 0)), "", 30),
        node("StateOwn", rect((0, 0.04), (1, 0.18), (0.5, 0.5), (0, 0), (0, 0)),
             children=[node("Star", rect((0.5, 0.5), pivot=(1, 0.5), pos=(-4, 0), size=(40, 40)), image("StarFilled")),
                       label("TextLevel", rect((0.5, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(80, 40)), "1", 30,
                             GOLD, "MiddleLeft")]),
        node("StateNoGasoline", stretch(), active=False), node("StateLocked", stretch(), active=False),
        node("StateAD", stretch(), active=False)])
    click = node("BtnClick", stretch(), image("White", color="#FFFFFF00", raycast=True),
                 {"type": "MultiImageButton", "m_graphics": ["@BtnClick"]})
    return card_back(content, node("StatePitch", stretch(), active=False), click, name="VehicleCardItem")


# ---- the new car and risen star popup ----

def get_car_panel():
    headline = label("TextTiele", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(1000, 150)), "", 110, GOLD,
                     horizontalOverflow="Overflow")
    title_line = label("Text", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -10), size=(1000, 80)), "", 44, INK_LIGHT)
    rising = node("RisingStarPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(1000, 420)),
                  children=[node("RisingStarPart", stretch(), children=[headline]),
                            label("TextTiele", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(1000, 90)), "",
                                  60, WHITE, children=[title_line])])
    stars = node("StarPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -560), size=(900, 130)),
                 {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
                  "childControlWidth": False, "childControlHeight": False,
                  "childForceExpandWidth": False, "childForceExpandHeight": False})
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 760)),
               image("White", color="#0B133099"), children=[rising, stars])

    def prompt(name, y):
        return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(860, 90)),
                    image("PanelRound", sliced=True, color="#16204AE0"),
                    children=[label("Text", stretch(size=(-40, 0)), "", 46, WHITE)])
    info = node("TargetInfoPart", stretch(), children=[prompt("Prompt1", 0), prompt("Prompt2", -110)], active=False)
    middle = node("MiddlePart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 300), size=(900, 220)),
                  children=[node("ResultPart", stretch(), children=[info])])
    go = button("BottonPart/ButtonNext", "ButtonGreen", rect(size=(560, 170)), 64)
    bottom = node("BottonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(600, 180)), children=[go])
    return panel_root("GetCarAndRisingStarPanel", animation("GetCar&RisingStarPanel_In"),
                      children=[top, middle, bottom])


# ---- the chest screen ----

def chest_panel():
    bar = node("ProgressBar", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (-10, 0), (-320, 44)),
               image("BarBackground", sliced=True),
               children=[node("StateNormal", stretch(size=(-10, -10)), filled("BarFill", "#FFC21AFF", amount=0)),
                         node("StateRising", stretch(size=(-10, -10)), filled("BarFill", "#7CFF5AFF", amount=0),
                              active=False)])
    progress = node("ProgressPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(860, 130)),
                    image("PanelDark", sliced=True, color="#FFFFFFE0"),
                    children=[node("Chest", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(110, 110)),
                                   image("ChestClosed")),
                              bar,
                              label("TextValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(160, 80)), "0/100",
                                    40, WHITE, "MiddleRight")])
    preview_list = node("RewardPreviewList", rect(pos=(0, -40), size=(860, 330)), children=[
        node("Scroll View", stretch(), {"type": "RectMask2D"}, children=[
            node("Viewport", stretch(), children=[node("Content", stretch(), grid((220, 300)))])])])
    preview = node("RewardPreviewPart", rect(pos=(0, 0), size=(900, 460)),
                   image("PanelDark", sliced=True, color="#FFFFFFE0"),
                   children=[label("TextTiele", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(860, 70)), "", 48,
                                   GOLD), preview_list], active=False)
    reveal = node("GroupRewardPart", rect(pos=(0, 40), size=(540, 700)),
                  {"type": "CanvasGroup", "alpha": 1}, animation("PopReward_In", "PopReward_Out"),
                  {"type": "CheskCardAnimationCallback"},
                  children=[node("Glow", rect(size=(900, 900)), image("Glow", color="#FFD34D80")),
                            node("part", rect(size=(240, 320)))],
                  active=False)
    reveal["children"][1]["transform"] = {"scale": [2, 2, 1]}  # the cards are drawn at the summary's size
    summary_list = node("Scroll View", rect(pos=(0, -30), size=(900, 700)), {"type": "RectMask2D"}, children=[
        node("Viewport", stretch(), children=[node("Content", stretch(), grid((240, 320), (30, 30)))])])
    summary = node("SummaryPart", rect(pos=(0, 80), size=(960, 900)),
                   image("PanelDark", sliced=True, color="#FFFFFFEE"),
                   children=[node("TielePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 100)),
                                  children=[label("TextTiele", stretch(), "", 72, GOLD)]),
                             summary_list], active=False)
    tips = node("TextTips", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 140), size=(900, 90)),
                text("", 52, WHITE), animation(), active=False)
    tap = node("btnTips", stretch(), image("White", color="#FFFFFF00", raycast=True),
               {"type": "MultiImageButton", "m_graphics": ["@MiddlePart/btnTips"]},
               children=[node("Band", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(560, 100)),
                              image("PanelRound", sliced=True, color="#1B2140C0")),
                         label("Text", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(900, 80)), "", 44,
                               INK_LIGHT)])
    # The chest room's sky is pale: a light shade keeps the white and gold texts readable over it.
    shade = node("Shade", stretch(), image("UIBlack", color="#0B0F2070"))
    middle = node("MiddlePart", stretch(), children=[shade, tap, progress, preview, reveal, summary, tips])
    return panel_root("ChestPanel", animation("ChestPanel_Out", "ShowReward_In"), children=[middle])


# ---- the new car tip ----

def new_car_tip():
    back = button("TopPart/ButtonBack", "ButtonGrey", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(110, 110)),
                  label_path="Icon", children=[node("Icon", rect(size=(64, 64)), image("Close"))])
    top = node("TopPart", rect(pos=(0, 480), size=(920, 120)), children=[back])
    middle = node("MiddlePart", rect(pos=(0, 80), size=(880, 720)), children=[
        label("TextTItle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(820, 110)), "", 70, GOLD),
        node("ImageCar", rect(pos=(0, 40), size=(560, 300)), image("CarSports", preserveAspect=True)),
        label("TextExplain", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(800, 170)), "", 44, INK_LIGHT)])
    go = button("BottomPart/ButtonPart/ButtonGo", "ButtonGreen", rect(size=(480, 150)), 60)
    bottom = node("BottomPart", rect(pos=(0, -370), size=(600, 170)),
                  children=[node("ButtonPart", stretch(), children=[go])])
    window = node("Window", rect(pos=(0, 60), size=(920, 960)), image("PanelDark", sliced=True, raycast=True))
    return panel_root("NewCarTipsPanel", animation("ResourcesTipsPanel_In"),
                      children=[blocker(), window, top, middle, bottom])


# ---- the chapter unlock dialog ----

def unlock_chapter_popup():
    cards = node("VehicleCardPart", rect(pos=(0, -40), size=(860, 360)), children=[
        node("VehicleCardList", stretch(), grid((240, 320), (20, 20)))])
    bottom = node("BottomPart", stretch(), children=[
        node("TitlePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(860, 110)),
             children=[label("TextTitle", stretch(), "", 76, GOLD)]),
        label("Text1", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(860, 70)), "", 46, WHITE),
        label("Text2", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -230), size=(860, 60)), "", 40, INK_LIGHT),
        cards])
    tips = node("UnlockTipsPart", rect(pos=(0, 80), size=(940, 860)), image("PanelDark", sliced=True, raycast=True),
                children=[bottom])
    confirm = button("MiddlePart/ButtonConfirm", "ButtonGreen", rect(pos=(0, -470), size=(440, 150)), 60)
    return panel_root("UnlockChapterPopup", animation(), children=[
        blocker(), node("MiddlePart", stretch(), children=[tips, confirm])])


# ---- the chest room ----

ROOM_AT = [17.12, 0.0, 37.06]  # in front of the chest screen's camera poses
ROOM_YAW = -60.3               # the chest's front faces those poses
WOOD = "#8A4B22"
WOOD_DARK = "#5C2F14"
BRASS = "#E8B43A"


def chest_model():
    base = [models.box("Base", [0, 0.2, 0], [0.8, 0.4, 0.55], WOOD),
            models.box("BandL", [-0.3, 0.2, 0], [0.07, 0.42, 0.57], BRASS),
            models.box("BandR", [0.3, 0.2, 0], [0.07, 0.42, 0.57], BRASS),
            models.box("Lock", [0, 0.3, 0.285], [0.14, 0.16, 0.04], BRASS, glow="#604010"),
            models.box("Gold", [0, 0.38, 0], [0.7, 0.06, 0.45], "#FFD34D", glow="#FFB000")]
    lid = {"name": "Lid", "transform": {"position": [0, 0.4, -0.275]},
           "children": [models.box("LidTop", [0, 0.09, 0.275], [0.82, 0.18, 0.57], WOOD_DARK),
                        models.box("LidBandL", [-0.3, 0.09, 0.275], [0.07, 0.2, 0.59], BRASS),
                        models.box("LidBandR", [0.3, 0.09, 0.275], [0.07, 0.2, 0.59], BRASS)]}
    glow = {"name": "Shine", "active": False, "transform": {"position": [0, 0.75, 0], "scale": [0.2, 0.6, 0.2]},
            "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                            "material": {"name": "Shine", "shader": "Lit", "color": "#FFF2B0",
                                         "colors": {"_EmissionColor": "#FFE070"}, "keywords": ["_EMISSION"]}}]}
    return {"name": "Chest", "transform": {"position": [0, 3.0, 0]},
            "components": [{"type": "Animation", "clips": ["Anim/BoxIn", "Anim/BoxOpen"]},
                           {"type": "SetBoxState", "boxAnim": "@Seat/Chest"}],
            "children": base + [lid, glow]}


def box_room():
    floor = models.box("Floor", [0, -0.05, 0.6], [6, 0.1, 6], "#2A3566")
    back = models.box("BackWall", [0, 1.5, -1.6], [6, 3.2, 0.1], "#1B2450")
    left = models.box("LeftWall", [-2.6, 1.5, 0.6], [0.1, 3.2, 6], "#1E285A")
    right = models.box("RightWall", [2.6, 1.5, 0.6], [0.1, 3.2, 6], "#1E285A")
    plinth = models.box("Plinth", [0, 0.3, 0], [1.3, 0.6, 1.0], "#3A4A8A")
    rug = models.box("Rug", [0, 0.005, 0.9], [2.2, 0.01, 1.4], "#8E2F3C")
    lamp = {"name": "Lamp", "transform": {"position": [0.4, 2.4, 1.4]},
            "components": [{"type": "Light", "lightType": "Point", "color": "#FFE2B0", "intensity": 2.0,
                            "range": 6}]}
    chest = chest_model()
    chest["transform"]["position"] = [0, 3.0, 0]
    seat = {"name": "Seat", "transform": {"position": [0, 0.6, 0]}, "children": [chest]}
    return {"name": "BoxRoom", "transform": {"position": ROOM_AT, "rotation": [0, ROOM_YAW, 0]},
            "children": [floor, back, left, right, plinth, rug, lamp, seat]}


# ---- clips ----


def with_event(c, time, function):
    c["events"] = [{"time": time, "function": function}]
    return c


CLIPS = [
    clip("GetCar&RisingStarPanel_In", 0.5, [("", "CanvasGroup.alpha", [(0, 0), (0.3, 1)]),
                                           *scale_curves("TopPart/RisingStarPart", [(0, 0.6), (0.35, 1.1), (0.5, 1)])]),
    clip("VehicleStar_Up", 0.6, scale_curves("", [(0, 1), (0.2, 1.6), (0.45, 0.9), (0.6, 1)])),
    clip("ChestPanel_Out", 0.4, [("MiddlePart/ProgressPart", "localScale.y", [(0, 1), (0.4, 0)])]),
    clip("ShowReward_In", 0.4, [*scale_curves("MiddlePart/SummaryPart", [(0, 0.6), (0.3, 1.05), (0.4, 1)])]),
    with_event(clip("PopReward_In", 0.5, [("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)]),
                                          *scale_curves("part", [(0, 0.6), (0.3, 2.2), (0.5, 2)])]),
               0.45, "OnShowProgressBar"),
    clip("PopReward_Out", 0.15, [("", "CanvasGroup.alpha", [(0, 1), (0.15, 0)])]),
    # "ResourcesTipsPanel_In", which the new-car tip plays too, is written by the offers generator.
    clip("BoxIn", 0.8, [("", "localPosition.y", [(0, 3.0), (0.45, 0.0), (0.6, 0.12), (0.8, 0.0)])]),
    clip("BoxOpen", 0.6, [("Lid", "localEulerAngles.x", [(0, 0), (0.35, -115), (0.6, -105)]),
                          ("Shine", "active", [(0, 0), (0.2, 1)]),
                          ("Shine", "localScale.y", [(0.2, 0.1), (0.6, 1.2)])]),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    assets = Path(parser.parse_args().assets)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    for layout in (get_car_panel(), chest_panel(), new_car_tip(), unlock_chapter_popup()):
        write_json(assets / "Layouts" / f"{layout['name']}.json", layout)
        catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
    (assets / "Templates" / "Chests").mkdir(parents=True, exist_ok=True)
    for template in (unlock_card(), box_room()):
        write_json(assets / "Templates" / "Chests" / f"{template['name']}.json", template)
        catalog[template["name"]] = f"Templates/Chests/{template['name']}.json"
    for c in CLIPS:
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"
    write_catalog(assets / "catalog.json", catalog)
    write_fixture(chest_panel())


def write_fixture(layout):
    """The progress fixture's settlement tests go on to the chest screen: the same tree, bare."""
    fixture = ROOT / "tests" / "data" / "progress"
    write_json(fixture / "Layouts" / f"{layout['name']}.json", bare(layout))
    catalog_path = fixture / "catalog.json"
    catalog = json.loads(catalog_path.read_text(encoding="utf-8"))
    catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
    catalog_path.write_text(json.dumps(catalog, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
