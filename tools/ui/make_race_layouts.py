#!/usr/bin/env python3
"""Writes the race HUD and its pop-ups into assets/: the layouts GamePanel, BeginPopup, PausePopup and
RebirthPopup, the strip and place-label templates of the HUD and their clips, on the 1080x1920
reference canvas. Deterministic; run `python3 tools/ui/make_race_layouts.py` and commit the output."""

from pathlib import Path

from layout_kit import (BLUE, GOLD, INK_LIGHT, WHITE, animation, assets_folder, bare, blocker, button, clip, filled,
                        image, node, panel_root, place, place_clips, read_json, rect, scale_curves, stretch, text,
                        write_catalog, write_fixtures)

ROOT = Path(__file__).resolve().parents[2]


# ---- the HUD ----

def goal_line(name):
    """A goal title with its value and, right of the value, its total."""
    total = node("Text", rect((1, 0.5), pivot=(0, 0.5), pos=(8, -10), size=(200, 80)),
                 text("", 60, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow"))
    value = node("TextValue", rect((0, 0), pivot=(0, 1), pos=(0, -2), size=(150, 110)),
                 text("0", 88, WHITE, "MiddleRight", horizontalOverflow="Overflow", verticalOverflow="Overflow"),
                 children=[total])
    return node(name, rect((0, 1), pivot=(0, 1), pos=(26, -18), size=(310, 60)),
                text("", 44, GOLD, "MiddleLeft", horizontalOverflow="Overflow"), children=[value], active=False)


def endless_line():
    value = node("TextValue", rect((0, 0), pivot=(0, 1), pos=(0, -2), size=(300, 110)),
                 text("0m", 88, WHITE, "MiddleLeft", horizontalOverflow="Overflow", verticalOverflow="Overflow"))
    return node("TextTargetEndless", rect((0, 1), pivot=(0, 1), pos=(26, -18), size=(310, 60)),
                text("", 44, GOLD, "MiddleLeft", horizontalOverflow="Overflow"), children=[value], active=False)


def top_part():
    target = node("TargetPart", rect((0, 1), pivot=(0, 1), pos=(24, -36), size=(350, 210)),
                  image("PanelDark", sliced=True, color="#FFFFFFE0"),
                  children=[goal_line("TextTarget1"), goal_line("TextTarget2"), endless_line()])
    coins = node("CoinPart", rect((0, 1), pivot=(0, 1), pos=(24, -262), size=(300, 110)),
                 image("PanelDark", sliced=True, color="#FFFFFFE0"),
                 children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(84, 84)), image("Coin")),
                           node("TextValue", rect((0, 0), (1, 1), (0, 0.5), (112, 0), (-124, 0)),
                                text("0", 64, GOLD, "MiddleLeft"))],
                 active=False)
    time = node("TimePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(320, 124)),
                animation("CountDown_In", "CountDown_Standby"),
                children=[node("UIPart", stretch((-4.9, 0), (10, 0)),
                               image("PanelRound", sliced=True, color="#A537F9FF")),
                          node("TextTarget", stretch(), text("00:00.00", 66, WHITE))])
    pause = button("TopPart/ButtonPause", "ButtonBlue", rect((1, 1), pivot=(1, 1), pos=(-30, -36), size=(150, 150)),
                   label_path="Icon", children=[node("Icon", rect(size=(96, 96)), image("Pause"))])
    return node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 420)),
                children=[target, coins, time, pause])


def segment_tip():
    return node("ShowTipSegmentTime", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -176), size=(320, 110)),
                   {"type": "CanvasGroup", "alpha": 0}, animation("ShowTipsSegmentTime"),
                   children=[node("Content", stretch(), children=[
                       node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(96, 96)), image("ModeTime"),
                            children=[node("BottomPart", rect((1, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(200, 100)),
                                           children=[node("TextValue", stretch(),
                                                          text("+0S", 72, "#7CFF5A", "MiddleLeft"))])])])],
                active=False)


def middle_part():
    flag = node("ImageFlag", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 6), size=(88, 88)), image("ModeDistance"))
    sign = node("ImageCheckPoint", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 6), size=(88, 88)), image("ModeCheckpoint"),
                active=False)
    bottom = node("UIBottom", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(40, 836)),
                  image("BarBackground", sliced=True),
                  children=[node("CheckPointPart", stretch()), node("RivalPart", stretch()),
                            node("Player", rect((0.5, 0), pivot=(0.5, 0.5), pos=(0, 10), size=(66, 66)),
                                 image("HudDot", color="#2F9BFF")),
                            node("AnimationPart", stretch(), children=[flag, sign])])
    return node("MiddlePart", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 40), size=(120, 960)),
                children=[node("ProgressPart", stretch(), children=[bottom])], active=False)


def overtake_tip():
    combo = node("TextCombo", rect((1, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(240, 130)),
                 text("X1", 100, WHITE, "MiddleLeft", horizontalOverflow="Overflow"))
    label = node("Text", rect((0.5, 1), pivot=(0.5, 1), pos=(-70, 0), size=(420, 120)),
                 text("", 84, GOLD, "MiddleRight", horizontalOverflow="Overflow"), children=[combo])
    bar = node("ProgressPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 16), size=(480, 40)),
               image("BarBackground", sliced=True),
               children=[node("ProgressBar", stretch(size=(-10, -10)),
                              children=[node("StateOvertake", stretch(), filled("BarFill", "#FFC21AFF"))])])
    return node("ShowTipOvertake", rect(pos=(0, 440), size=(640, 210)), {"type": "CanvasGroup", "alpha": 1},
                animation("ShowTipsOvertake_In", "ShowTipsOvertake_Out"),
                children=[node("Content", stretch(), children=[label, bar])], active=False)


def shield_bar():
    def bar_part(name, color, amount):
        return node(name, stretch(size=(-10, -10)), filled("BarFill", color, amount=amount))
    ticks = [node(f"Third{i}", rect((i / 3, 0.5), pivot=(0.5, 0.5), size=(4, 40)), image("White", color="#FFFFFFB0"))
             for i in (1, 2)]
    bar = node("Bar", rect((0, 0.5), pivot=(0, 0.5), pos=(136, 0), size=(600, 50)), image("BarBackground", sliced=True),
               children=[bar_part("Decrease", "#FF5A5FFF", 0), bar_part("Increase", "#4FD2FFFF", 0),
                         bar_part("Full", "#FFC21AFF", 0), *ticks])
    follow = {"type": "UIFollowPlayer",
              "imgIncressProgrssBar": "@BottomPart/ShieldPart/Bar/Increase",
              "imgFullProgressBar": "@BottomPart/ShieldPart/Bar/Full",
              "imgDecressProgressBar": "@BottomPart/ShieldPart/Bar/Decrease",
              "stateOpen": "@BottomPart/ShieldPart/StateOpen",
              "stateNotOpen": "@BottomPart/ShieldPart/StateNotOpen",
              "tweenDuration": 1.0}
    part = node("ShieldPart", stretch(), follow,
                children=[node("StateNotOpen", rect((0, 0.5), pivot=(0, 0.5), size=(120, 120)),
                               image("Shield", color="#8A93A6FF")),
                          node("StateOpen", rect((0, 0.5), pivot=(0, 0.5), size=(120, 120)),
                               image("Shield", color=BLUE + "FF"), active=False),
                          bar])
    return node("BottomPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 56), size=(740, 130)), children=[part])


def game_panel():
    return panel_root("GamePanel", animation("GamePanel_In"),
                      children=[node("MarkerPart", stretch()), top_part(), segment_tip(), middle_part(), overtake_tip(),
                                shield_bar()])


# ---- the pop-ups ----

def begin_popup():
    info = node("LevelInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(960, 250)),
                image("PanelDark", sliced=True, color="#FFFFFFE8"),
                children=[node("TargetPart", stretch(size=(-80, -40)),
                               children=[node("Text", stretch(), text("", 60, WHITE))])])
    skip = button("ButtonSkip", "ButtonOrange", rect((1, 0), pivot=(1, 0), pos=(-40, 250), size=(300, 130)),
                  label_path="Skip/Text")
    return panel_root("BeginPopup", animation("BeginPopup_InOut"), children=[info, skip])


def target_row(name, y):
    flag = node("ImageFlag", rect((0, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(84, 84)), image("StarEmpty"),
                children=[node("ImageFlagHight", stretch(), image("StarFilled"), active=False)])
    return node(name, rect((0, 1), pivot=(0, 1), pos=(0, y), size=(800, 140)),
                children=[node("Text", stretch((55, 0), (-110, 0)), text("", 48, "#989698", "MiddleLeft"),
                               children=[flag])])


def pause_popup():
    info = node("GameInfoPart", stretch(), image("PanelDark", sliced=True, raycast=True),
                children=[node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 120)),
                               text("", 88, WHITE)),
                          node("TargetInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(800, 470)),
                               children=[target_row("Target1", 0), target_row("Target2", -160),
                                         target_row("Target3", -320)])])
    buttons = node("ButtonPart", stretch(), children=[
        button("BottomPart/ButtonPart/ButtonNext", "ButtonGreen", rect(pos=(215, 0), size=(400, 150)), 60),
        button("BottomPart/ButtonPart/ButtonNO", "ButtonOrange", rect(pos=(-215, 0), size=(400, 150)), 60)])
    return panel_root("PausePopup", children=[
        blocker(), node("MiddlePart", rect(pos=(0, 120), size=(920, 760)), children=[info]),
        node("BottomPart", rect(pivot=(0.5, 1), pos=(0, -300), size=(900, 170)), children=[buttons])])


def rebirth_popup():
    ring = [node("BottomPart", stretch(),
                 children=[node("UIPart", stretch(size=(150, 150)), image("Glow", color="#A538F98D"))]),
            node("UIPart", stretch(), filled("Ring", "#A538F9FF", method="Radial360", origin=2)),
            node("TextValue", stretch(), text("10", 170, WHITE))]
    info = node("GameInfoPart", stretch(), image("PanelDark", sliced=True, raycast=True),
                children=[node("TextTiele", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(820, 120)),
                               text("", 84, WHITE)),
                          node("TextPrompt", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -180), size=(820, 150)),
                               text("", 48, INK_LIGHT)),
                          node("TimePart", rect(pos=(0, -110), size=(400, 400)), animation(), children=ring)])
    watch = button("BottomPart/ButtonPart/ButtonAD", "ButtonGreen", rect(pos=(0, 0), size=(620, 160)), 58,
                   children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(34, 4), size=(80, 80)), image("Play"))])
    watch["children"][-1]["components"][0] = stretch((50, 0), (-100, 0))
    close = button("BottomPart/ButtonPart/ButtonNO", "ButtonGrey", rect(pos=(0, -200), size=(420, 120)), 48)
    close["active"] = False
    return panel_root("RebirthPopup", animation("RebirthPopup_In", "RebirthPopup_Out", unscaled=True), children=[
        blocker(), node("MiddlePart", rect(pos=(0, 160), size=(920, 900)), children=[info]),
        node("BottomPart", rect(pivot=(0.5, 1), pos=(0, -340), size=(900, 400)),
             children=[node("ButtonPart", stretch(), children=[watch, close])])])


# ---- the HUD's templates ----

def rival_item():
    return node("RivalItem", rect((0.5, 0), pivot=(0.5, 0.5), size=(50, 50)), image("HudDot", color="#FF8F1FFF"))


def check_point_item():
    def state(name, color, active=False):
        return node(name, stretch(), image("HudDot", color=color), active=active)
    return node("CheckPointItem", rect((0.5, 0), pivot=(0.5, 0.5), size=(56, 56)), children=[
        state("CheckPointGray", "#8A93A6FF"), state("CheckPointRed", "#FF5A5FFF"), state("CheckPointGreen", "#3DC85AFF"),
        node("TextDistance", rect((1, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(220, 56)),
             text("", 40, WHITE, "MiddleLeft", horizontalOverflow="Overflow"), active=False)])


def player_marker():
    marker = {"type": "UIPlayerMarker", "placeText": "@PlaceText:Text", "nameText": "@NameText:Text"}
    return node("PlayerMarker", rect(pivot=(0.5, 0), size=(150, 96)), image("PanelDark", sliced=True, color="#FFFFFFD0"),
                marker,
                children=[node("PlaceText", rect((0, 0.4), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text("", 54, GOLD, verticalOverflow="Overflow")),
                          node("NameText", rect((0, 0), (1, 0.4), (0.5, 0.5), (0, 4), (0, 0)),
                               text("", 26, WHITE, horizontalOverflow="Overflow", verticalOverflow="Overflow"))])


# ---- clips ----

CLIPS = [
    clip("GamePanel_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.3, 1)])]),
    clip("BeginPopup_InOut", 0.35, [("", "CanvasGroup.alpha", [(0, 0), (0.35, 1)]),
                                    *scale_curves("LevelInfoPart", [(0, 0.8), (0.35, 1)])]),
    clip("CountDown_In", 0.5, [*scale_curves("", [(0, 1), (0.25, 1.18), (0.5, 1.08)]),
                               ("UIPart", "Graphic.color.r", [(0, 165 / 255), (0.5, 1)]),
                               ("UIPart", "Graphic.color.g", [(0, 55 / 255), (0.5, 54 / 255)]),
                               ("UIPart", "Graphic.color.b", [(0, 249 / 255), (0.5, 64 / 255)])]),
    clip("CountDown_Standby", 1.0, [*scale_curves("", [(0, 1.08), (0.5, 1.0), (1.0, 1.08)]),
                                    ("UIPart", "Graphic.color.a", [(0, 1), (0.5, 0.65), (1.0, 1)])], "loop"),
    clip("ShowTipsOvertake_In", 0.25, [("", "CanvasGroup.alpha", [(0, 0), (0.15, 1)]),
                                       *scale_curves("", [(0, 1.4), (0.25, 1)])]),
    clip("ShowTipsOvertake_Out", 0.25, [("", "CanvasGroup.alpha", [(0, 1), (0.25, 0)])]),
    clip("ShowTipsSegmentTime", 1.6, [("", "CanvasGroup.alpha", [(0, 0), (0.15, 1), (1.3, 1), (1.6, 0)]),
                                      *scale_curves("", [(0, 1.3), (0.2, 1)])]),
    clip("RebirthPopup_In", 0.3, [*scale_curves("MiddlePart", [(0, 0.7), (0.2, 1.05), (0.3, 1)]),
                                  ("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)])]),
    clip("RebirthPopup_Out", 0.2, [*scale_curves("MiddlePart", [(0, 1), (0.2, 0.8)])]),
]


FIXTURES = ROOT / "tests" / "data" / "race"


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    layouts = (game_panel(), begin_popup(), pause_popup(), rebirth_popup())
    place(assets, catalog, "Layouts", layouts)
    write_fixtures(FIXTURES, bare, layouts)
    place(assets, catalog, "Templates/Hud", (rival_item(), check_point_item(), player_marker()))
    place_clips(assets, catalog, CLIPS)
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
