#!/usr/bin/env python3
"""Writes the offer and help screens into assets/: the layouts PromptPanel, TrialVehiclePanel,
GiveVehiclePanel, VideoVehiclePanel, ResourcesTipsPanel and GetRewardPopup, the templates
ShopCardItem and ADVehiclePanel and their clips, on the 1080x1920 reference canvas. Deterministic; run
`python3 tools/ui/make_offers_layouts.py` and commit the output."""

import argparse
import json
from pathlib import Path

from layout_kit import (BLUE, GOLD, INK_LIGHT, WHITE, animation, bare, blocker, button, clip, filled, image, node,
                        panel_root, rect, scale_curves, stretch, text, write_catalog, write_json)

ROOT = Path(__file__).resolve().parents[2]
# Test asset folders that bind these screens get the same trees, bare, for the layouts they list.
FIXTURES = [ROOT / "tests" / "data" / name for name in ("progress", "race", "race-nocar", "traffic")]
GREEN_TEXT = "#7CF29A"


def icon_button(path, sprite, icon, transform, size=96):
    return button(path, sprite, transform, label_path="Icon",
                  children=[node("Icon", rect(size=(size, size)), image(icon))])


def video_button(path, transform, label_size=54):
    """A green button with the video glyph left of its label."""
    b = button(path, "ButtonGreen", transform, label_size,
               children=[node("Play", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 2), size=(78, 78)), image("Play"))])
    b["children"][-1]["components"][0] = stretch((44, 0), (-110, 0))
    return b


def back_button(path):
    return icon_button(path, "ButtonBlue", "ArrowBack", rect((0, 1), pivot=(0, 1), pos=(36, -40), size=(150, 150)))


def star_row(y):
    return node("StarPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(700, 80)),
                {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
                 "childControlWidth": False, "childControlHeight": False,
                 "childForceExpandWidth": False, "childForceExpandHeight": False})


def car_name(y, name_path_parts=("TextName",)):
    grade = node("GradesPart", rect((0, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(110, 90)),
                 image("ButtonOrange", sliced=True),
                 children=[node("TextGrade", stretch(), text("", 60, WHITE))])
    return node(name_path_parts[-1], rect((0.5, 1), pivot=(0.5, 1), pos=(60, y), size=(620, 110)),
                text("", 76, WHITE, horizontalOverflow="Overflow"), children=[grade])


def car_picture(y):
    return node("ImageVehicle", rect(pos=(0, y), size=(860, 430)), image("CarSports"))


# ---- the upgrade prompt ----

def prompt_panel():
    title = node("TextTItle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 110)), text("", 84, GOLD),
                 children=[node("Text", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(820, 70)),
                                text("", 46, WHITE))])
    advise = node("AdvisePart", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -20), size=(740, 90)),
                  image("PanelRound", sliced=True, color="#FFFFFF1F"),
                  children=[node("Text", rect((0, 0.5), (0.6, 0.5), (0, 0.5), (30, 0), (0, 80)),
                                 text("", 46, INK_LIGHT, "MiddleLeft"),
                                 children=[node("TextValue", rect((1, 0.5), pivot=(0, 0.5), pos=(-26, 0), size=(260, 80)),
                                                text("0", 58, GREEN_TEXT, "MiddleRight"))])])
    performs = node("PerformsPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(740, 100)),
                    image("PanelRound", sliced=True, color="#FFFFFF1F"),
                    children=[node("TextTitle", rect((0, 0.5), (0.6, 0.5), (0, 0.5), (30, 0), (0, 80)),
                                   text("", 46, INK_LIGHT, "MiddleLeft")),
                              node("TextValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(260, 80)),
                                   text("0", 58, "#FF6B5BFF", "MiddleRight")),
                              advise])
    info = node("VehicleInfoPart", stretch(), image("PanelDark", sliced=True, raycast=True), children=[
        title,
        node("ImageProp", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(130, 130)), image("ArrowUp", color=GOLD)),
        node("TextPrompt", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -390), size=(800, 120)), text("", 44, WHITE)),
        performs])
    choose = node("ChoosePart", rect(pos=(0, -170), size=(700, 100)), children=[
        node("ButtonNoTip", rect((0, 0.5), pivot=(0, 0.5), pos=(120, 0), size=(80, 80)),
             image("PanelRound", sliced=True, raycast=True),
             {"type": "MultiImageButton", "m_graphics": ["@BottomPart/ChoosePart/ButtonNoTip"]}),
        node("Image", rect((0, 0.5), pivot=(0, 0.5), pos=(122, 4), size=(76, 76)), image("Tick", color="#2EB85CFF"),
             active=False),
        node("TextPrompt", rect((0, 0.5), pivot=(0, 0.5), pos=(230, 0), size=(460, 90)),
             text("", 46, WHITE, "MiddleLeft"))])
    buttons = node("ButtonPart", rect(size=(900, 160)), children=[
        button("BottomPart/ButtonPart/ButtonUp", "ButtonOrange", rect(pos=(-225, 0), size=(420, 150)), 54),
        button("BottomPart/ButtonPart/ButtonStart", "ButtonGreen", rect(pos=(225, 0), size=(420, 150)), 54)])
    return panel_root("PromptPanel", animation("PromptPanel_In"), children=[
        blocker(),
        node("MiddlePart", rect(pos=(0, 170), size=(900, 900)), children=[info]),
        node("BottomPart", rect(pivot=(0.5, 1), pos=(0, -300), size=(900, 300)), children=[buttons, choose]),
        node("TopPart", rect(pos=(0, 170), size=(900, 900)), children=[
            icon_button("TopPart/ButtonOptions", "ButtonGrey", "Close",
                        rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(110, 110)), 64)])])


# ---- the trial car offer ----

def trial_panel():
    info = node("GiveVehicleInfoPart", rect((0.5, 1), pivot=(0.5, 1), size=(900, 500)),
                image("PanelDark", sliced=True, raycast=True), children=[
        car_name(-60), star_row(-190),
        node("TextTips", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -290), size=(820, 170)), text("", 44, WHITE))])
    return panel_root("TrialVehiclePanel", animation("TryVehiclePanel_In", "TryVehiclePanel_Out"), children=[
        blocker(), car_picture(470),
        node("MiddlePart", rect(pos=(0, -200), size=(900, 860)), children=[
            info,
            video_button("MiddlePart/ButtonAD", rect(pos=(0, -230), size=(620, 160))),
            button("MiddlePart/ButtonNO", "ButtonGrey", rect(pos=(0, -400), size=(420, 120)), 48)])])


# ---- the gift car panel ----

def gift_panel():
    info = node("GiveVehicleInfoPart", rect((0.5, 1), pivot=(0.5, 1), size=(900, 330)),
                image("PanelDark", sliced=True, raycast=True), children=[
                    node("TextTips", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(860, 110)),
                         text("", 44, WHITE)),
                    node("TextName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(820, 130)),
                         text("", 96, GOLD))])
    remain = node("RemainTimePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -360), size=(900, 130)),
                  image("PanelRound", sliced=True, color="#1B2140E6"), children=[
                      node("Clock", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(80, 80)), image("GiftClock")),
                      node("TextTips", rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-130, 0)),
                           text("", 40, GREEN_TEXT))])
    return panel_root("GiveVehiclePanel", children=[
        node("Backdrop", stretch(), image("UIBlack", color="#0B0F2080")),
        node("GiftBox", rect(pos=(0, 420), size=(520, 520)), image("GiftBox")),
        node("MiddlePart", rect(pivot=(0.5, 1), pos=(0, 60), size=(900, 760)), children=[
            info, remain, video_button("MiddlePart/ButtonAD", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -540),
                                                                  size=(640, 160)))]),
        node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 240)), children=[back_button("TopPart/ButtonBack")])])


# ---- the video car panel ----

def video_car_panel():
    name_part = node("CarNamePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(900, 120)),
                     children=[car_name(0)])
    info = node("GiveVehicleInfoPart", rect((0.5, 1), pivot=(0.5, 1), size=(900, 480)),
                image("PanelDark", sliced=True, raycast=True), children=[
                    name_part, star_row(-190),
                    node("TextTips", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(800, 150)),
                         text("", 48, WHITE))])
    unlock = node("UnlockInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -500), size=(420, 110)),
                  image("PanelRound", sliced=True, color="#1B2140E6"), children=[
                      node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(28, 0), size=(72, 72)), image("Play", color=GOLD)),
                      node("TextValue", rect((0, 0), (1, 1), (0.5, 0.5), (40, 0), (-110, 0)),
                           text("0/0", 60, WHITE))])
    return panel_root("VideoVehiclePanel", animation("VideoVehiclePanel_In", "VideoVehiclePanel_Out"), children=[
        blocker(), node("Backdrop", stretch(), image("UIBlack", color="#0B0F20C0", raycast=True)), car_picture(380),
        node("MiddlePart", rect(pivot=(0.5, 1), pos=(0, 140), size=(900, 900)), children=[
            info, unlock, video_button("MiddlePart/ButtonAD", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -650),
                                                                  size=(620, 160)))]),
        node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 240)), children=[back_button("TopPart/ButtonBack")])])


# ---- the resource tips ----

def resources_tips_panel():
    middle = node("MiddlePart", rect(pos=(0, 60), size=(900, 1000)), image("PanelDark", sliced=True, raycast=True),
                  children=[
                      node("TextTItle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 110)),
                           text("", 80, GOLD)),
                      node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -180), size=(200, 200)), image("CoinPile")),
                      node("TextExplain", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -410), size=(800, 200)),
                           text("", 48, WHITE))])
    value = node("Text", stretch((40, 0), (-110, 0)), text("", 54), children=[
        node("Coin", rect((0, 0.5), pivot=(0, 0.5), pos=(130, 0), size=(84, 84)), image("Coin")),
        node("TextValue", rect((0, 0.5), pivot=(0, 0.5), pos=(230, 0), size=(300, 100)),
             text("5000", 60, WHITE, "MiddleLeft"))])
    video_path = "BottomPart/ButtonPart/ButtonVideo"
    video = node("ButtonVideo", rect(pos=(0, 90), size=(640, 160)), image("ButtonGreen", sliced=True, raycast=True),
                 {"type": "MultiImageButton", "m_graphics": [f"@{video_path}", f"@{video_path}/Text/TextValue"]},
                 children=[node("Play", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 2), size=(78, 78)), image("Play")),
                           value])
    go = button("BottomPart/ButtonPart/ButtonGo", "ButtonBlue", rect(pos=(0, -90), size=(640, 140)), 54)
    top = node("TopPart", rect(pos=(0, 60), size=(900, 1000)), children=[
        icon_button("TopPart/ButtonBack", "ButtonGrey", "Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20),
                                                                       size=(110, 110)), 64)])
    return panel_root("ResourcesTipsPanel", animation("ResourcesTipsPanel_In"), children=[
        blocker(), middle,
        node("BottomPart", rect(pivot=(0.5, 1), pos=(0, -60), size=(900, 360)),
             children=[node("ButtonPart", stretch(), children=[video, go])]),
        top])


def get_reward_popup():
    card = node("GoldCardItem", rect(size=(260, 300)), image("PanelRound", sliced=True, color="#2B3566FF"), children=[
        node("Icon", rect(pos=(0, 30), size=(180, 180)), image("CoinPile")),
        node("StateNumber", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(240, 70)),
             children=[node("Textvalue", stretch(), text("0", 56, GOLD))])])
    content = node("Content", stretch(), children=[card])
    scroll = node("Scroll View", stretch(), children=[node("Viewport", stretch(), children=[content])])
    reward = node("RewardPart", stretch(), children=[
        node("TextReward", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 110)), text("", 80, GOLD)),
        node("VehicleCardList", rect(pos=(0, -20), size=(820, 320)), children=[scroll])])
    middle = node("MiddlePart", rect(pos=(0, 100), size=(900, 760)), image("PanelDark", sliced=True, raycast=True),
                  children=[node("ExplainPart", stretch(), children=[reward]),
                            button("MiddlePart/ButtonNext", "ButtonGreen",
                                   rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, 110), size=(480, 150)), 58)])
    return panel_root("GetRewardPopup", children=[blocker(), node("Glow", rect(pos=(0, 180), size=(900, 900)),
                                                                  image("Glow", color="#FFD34D55")), middle])


# ---- templates ----

def shop_card_item():
    content = node("ContentPart", stretch(), children=[
        node("UIPart", stretch(), image("PanelDark", sliced=True),
             children=[node("UIPartHighlight", stretch((0, 0), (-12, -12)),
                            image("PanelRound", sliced=True, color="#4FD2FF40"), active=False)]),
        node("BottomPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(300, 150)),
             children=[node("BottomPartHighlight", stretch(), image("PanelRound", sliced=True, color="#FFD34D55"),
                            active=False)]),
        node("StateName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(300, 70)),
             children=[node("Text", stretch(), text("", 42, WHITE))])])
    badge = node("ButtonAD", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(280, 90)),
                 image("ButtonGreen", sliced=True), children=[
                     node("Play", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(56, 56)), image("Play")),
                     node("Text", stretch((30, 0), (-70, 0)), text("", 38, WHITE))], active=False)
    locked = node("ButtonUnlocked", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(280, 90)),
                  image("ButtonGrey", sliced=True), children=[node("Text", stretch(), text("", 38, WHITE))])
    # The tap area catches taps over the whole card without drawing over it.
    tap = node("ClickRange", stretch(), image("White", color="#00000000", raycast=True),
               {"type": "MultiImageButton", "m_graphics": ["@ClickRange"]}, active=False)
    return node("ShopCardItem", rect(size=(320, 420)), {"type": "AdFragmentsItem"}, children=[
        content, node("Vehicle", rect(pos=(0, 40), size=(290, 150)), image("CarSports")), locked, badge, tap])


def ad_vehicle_panel():
    bar = node("ProgressBar", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-40, 36)), image("BarBackground", sliced=True),
               children=[node("StateUp", stretch(), filled("BarFill", "#7CF29AFF"))])
    return node("ADVehiclePanel", rect(size=(460, 420)), image("PanelDark", sliced=True), {"type": "UIAdVehicleItem"},
                children=[
                    node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(420, 64)),
                         text("", 40, GOLD)),
                    node("ImageVehiclePart", rect(pos=(0, 40), size=(400, 200)), image("CarSports")),
                    node("FragmentsItem", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(420, 80)), children=[
                        node("ProgressPart", stretch(), children=[
                            bar, node("TextValue", stretch(), text("0/0", 38, WHITE))])]),
                    icon_button("BtnGo", "ButtonGreen", "ArrowRight",
                                rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(240, 90)), 64)])


# ---- clips ----

def pop_in(name, part="MiddlePart"):
    return clip(name, 0.3, [*scale_curves(part, [(0, 0.7), (0.2, 1.05), (0.3, 1)]),
                            ("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)])])


CLIPS = [
    pop_in("PromptPanel_In"),
    pop_in("TryVehiclePanel_In"),
    clip("TryVehiclePanel_Out", 0.2, [*scale_curves("MiddlePart", [(0, 1), (0.2, 0.8)])]),
    pop_in("VideoVehiclePanel_In"),
    clip("VideoVehiclePanel_Out", 0.2, [*scale_curves("MiddlePart", [(0, 1), (0.2, 0.8)])]),
    pop_in("ResourcesTipsPanel_In"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    assets = Path(parser.parse_args().assets)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    layouts = (prompt_panel(), trial_panel(), gift_panel(), video_car_panel(),
               resources_tips_panel(), get_reward_popup())
    for layout in layouts:
        write_json(assets / "Layouts" / f"{layout['name']}.json", layout)
        catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
    for fixture in FIXTURES:
        fixture_catalog = json.loads((fixture / "catalog.json").read_text(encoding="utf-8"))
        for layout in layouts:
            if layout["name"] in fixture_catalog:
                write_json(fixture / "Layouts" / f"{layout['name']}.json", bare(layout))
                fixture_catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
        (fixture / "catalog.json").write_text(json.dumps(fixture_catalog, indent=2, ensure_ascii=False) + "\n",
                                              encoding="utf-8")
    (assets / "Templates" / "Offers").mkdir(parents=True, exist_ok=True)
    for template in (shop_card_item(), ad_vehicle_panel()):
        write_json(assets / "Templates" / "Offers" / f"{template['name']}.json", template)
        catalog[template["name"]] = f"Templates/Offers/{template['name']}.json"
    for c in CLIPS:
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
