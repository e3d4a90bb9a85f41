#!/usr/bin/env python3
"""Writes the road to a race into assets/: the layouts TaskPopup (level briefing), EndlessPopup (endless
briefing) and VehicleSeletPanel (vehicle selection), the reward card templates VehicleCardItem_S,
GoldCardItem and VehicleCardItem_Debris, and their clips, on the 1080x1920 reference canvas.
Deterministic; run `python3 tools/ui/make_start_layouts.py` and commit the output."""

from pathlib import Path

from layout_kit import (GOLD, INK_LIGHT, PURPLE, WHITE, animation, assets_folder, bare, button, clip, filled, image,
                        node, panel_root, place, place_clips, read_json, rect, scale_curves, stretch, text,
                        write_catalog, write_fixtures)

ROOT = Path(__file__).resolve().parents[2]
GREY_TEXT = "#989698"
CARD = (220, 300)


def dim():
    """A full-screen dim that keeps taps off the screen below."""
    return node("UIBlack", stretch(), image("UIBlack", raycast=True))


def icon_button(path, sprite, transform, icon, icon_size=72):
    return button(path, sprite, transform, label_path="Icon",
                  children=[node("Icon", rect(size=(icon_size, icon_size)), image(icon))])


def heading(name, y, value=""):
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(860, 80)), text(value, 54, GOLD, "MiddleLeft"))


def card_row(name, y):
    """A horizontal row of reward cards, clipped to its frame."""
    content = node("Content", stretch(), {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": "MiddleCenter",
                                          "childControlWidth": False, "childControlHeight": False,
                                          "childForceExpandWidth": False, "childForceExpandHeight": False})
    view = node("Scroll View", stretch(), {"type": "RectMask2D"},
                children=[node("Viewport", stretch(), children=[content])])
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(880, 320)),
                image("PanelDark", sliced=True, color="#FFFFFF80"), children=[view])


def flag(parent_size=84):
    return node("ImageFlag", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(parent_size, parent_size)),
                image("StarEmpty"), children=[node("ImageFlagHight", stretch(), image("StarFilled"), active=False)])


# ---- the level briefing ----

def task_popup():
    main_text = node("Text", stretch((55, 0), (-110, 0)), text("", 46, GREY_TEXT, "MiddleLeft"),
                     children=[dict(flag(), components=[rect((0, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(84, 84)),
                                                        image("StarEmpty")])])
    main_target = node("MainTarget", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(860, 130)),
                       children=[main_text])

    def target(name, y, main=False):
        tag = node("MainTag", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(140, 64)),
                   image("PanelRound", sliced=True, color=PURPLE),
                   children=[node("Text", stretch(), text("", 36, WHITE))])
        line = node("Text", stretch((55, 0), (-110, 0)), text("", 46, GREY_TEXT, "MiddleLeft"),
                    children=[tag] if main else [])
        return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(860, 120)), children=[flag(), line])

    target_list = node("TargetList", stretch(), children=[target("Target1", -95, True), target("Target2", -215),
                                                          target("Target3", -335)])
    targets = node("TargetInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(880, 470)),
                   children=[heading("TextTarget", 0), main_target, target_list])
    rewards = node("RewardPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -680), size=(880, 430)),
                   children=[heading("TextReward", 0), card_row("VehicleCardList", -90)])
    level = node("TextLevel", rect((0, 1), pivot=(0, 1), pos=(50, -40), size=(150, 130)),
                 text("", 110, GOLD, "MiddleCenter"),
                 children=[node("TextLevelType", rect((1, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(560, 110)),
                                text("", 62, WHITE, "MiddleLeft"))])
    close = icon_button("MiddlePart/ExplainPart/ButtonShut", "ButtonOrange",
                        rect((1, 1), pivot=(1, 1), pos=(-30, -30), size=(120, 120)), "Close")
    explain = node("ExplainPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(960, 1140)),
                   image("PanelDark", sliced=True, raycast=True), children=[level, targets, rewards, close])
    advise = node("AdvisePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -1170), size=(760, 120)),
                  image("PanelDark", sliced=True),
                  children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(84, 84)), image("ModeKeepSpeed")),
                            node("TextValue", stretch((60, 0), (-200, 0)), text("", 64, GOLD, "MiddleRight"),
                                 children=[node("Text", stretch((60, 0), (0, 0)), text("", 48, INK_LIGHT, "MiddleLeft"))])])
    next_button = button("MiddlePart/ButtonNext", "ButtonGreen",
                         rect((0.5, 1), pivot=(0.5, 1), pos=(0, -1330), size=(560, 160)), 64)
    middle = node("MiddlePart", rect(pos=(0, 60), size=(960, 1490)), children=[explain, advise, next_button])
    return panel_root("TaskPopup", animation("TaskPopup_In", "TaskPopup_Out"), children=[dim(), middle])


# ---- the endless briefing ----

def endless_popup():
    targets = node("TargetInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(880, 300)),
                   children=[heading("TextTarget", 0),
                             node("Icon", rect((0, 1), pivot=(0, 1), pos=(10, -100), size=(110, 110)), image("ModeEndless")),
                             node("Text", rect((0.5, 1), pivot=(0.5, 1), pos=(70, -90), size=(720, 190)),
                                  text("", 46, WHITE, "MiddleLeft"))])
    rewards = node("RewardPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(880, 430)),
                   children=[heading("TextReward", 0), card_row("VehicleCardList", -90)])
    close = icon_button("MiddlePart/ExplainPart/ButtonShut", "ButtonOrange",
                        rect((1, 1), pivot=(1, 1), pos=(-30, -30), size=(120, 120)), "Close")
    explain = node("ExplainPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(960, 980)),
                   image("PanelDark", sliced=True, raycast=True),
                   children=[node("TextLevelType", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -45), size=(700, 120)),
                                  text("", 76, GOLD)), targets, rewards, close])
    next_button = button("MiddlePart/ButtonNext", "ButtonGreen",
                         rect((0.5, 1), pivot=(0.5, 1), pos=(0, -1020), size=(560, 160)), 64)
    middle = node("MiddlePart", rect(pos=(0, 60), size=(960, 1180)), children=[explain, next_button])
    return panel_root("EndlessPopup", animation("EndlessPopup_In", "EndlessPopup_Out"), children=[dim(), middle])


# ---- the vehicle selection ----

def top_part():
    back = icon_button("TopPart/ButtonOptions", "ButtonBlue", rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(140, 140)),
                       "ArrowBack", 88)
    time = node("TimePart", rect((0.5, 0), pivot=(0.5, 1), pos=(30, -6), size=(240, 60)),
                children=[node("TextValue", stretch(), text("05:00", 42, INK_LIGHT))])
    oil = node("OilPart", rect((1, 1), pivot=(1, 1), pos=(-30, -50), size=(330, 110)),
               image("PanelDark", sliced=True),
               children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(96, 96)), image("Oil")),
                         node("TextValue", stretch((50, 0), (-110, 0)), text("10/10", 64, WHITE)), time])
    minus = node("MinusPart", rect((1, 1), pivot=(1, 1), pos=(-120, -170), size=(200, 100)),
                 {"type": "CanvasGroup", "alpha": 1}, animation("MinusPart_In"),
                 children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), size=(80, 80)), image("Oil")),
                           node("Text", stretch((40, 0), (-80, 0)), text("-1", 72, "#FF4A3A"))],
                 active=False)
    return node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 260)), children=[back, oil, minus])


def power_part(name, active=True):
    grade = node("TextGrade", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(130, 130)), text("D", 100, GOLD),
                 children=[node("Frame", stretch(), image("RoundFrame", color="#FFD34DA0"))])
    value = node("TextValue", rect((0, 0), pivot=(0, 0), pos=(300, 10), size=(160, 80)),
                 text("/0", 46, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow"),
                 children=[node("Text", rect((0, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(150, 90)),
                                text("0", 66, WHITE, "MiddleRight", horizontalOverflow="Overflow"))])
    return node(name, rect((0, 1), pivot=(0, 1), pos=(20, -120), size=(480, 160)), image("PanelDark", sliced=True),
                children=[grade, node("TextTitle", rect((0, 1), pivot=(0, 1), pos=(160, -8), size=(300, 60)),
                                      text("", 42, INK_LIGHT, "MiddleLeft")), value],
                active=active)


def info_part():
    advise = node("AdvisePart", rect((1, 1), pivot=(1, 1), pos=(-20, -120), size=(460, 160)),
                  children=[node("BottomPart", stretch(), image("PanelRound", sliced=True, color="#C3FB12FF")),
                            node("Inner", stretch(size=(-12, -12)), image("PanelDark", sliced=True)),
                            node("TextValue", rect((0, 0), (1, 1), (0.5, 0.5), (0, -28), (-40, -80)),
                                 text("0", 66, WHITE, "MiddleCenter"),
                                 children=[node("Text", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 0), size=(420, 56)),
                                                text("", 40, INK_LIGHT))])])
    return node("VehicleInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -250), size=(1000, 300)),
                children=[node("TextName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(900, 100)),
                               text("", 76, WHITE)),
                          power_part("Grade&PerformsPart"), power_part("EndlessSelfPart", False), advise])


def attribute(name, y, color):
    bar = node("ProgressBar", rect((0, 0.5), pivot=(0, 0.5), pos=(330, 0), size=(460, 34)),
               image("BarBackground", sliced=True),
               children=[node("StateLoad", stretch(size=(-8, -8)), filled("BarFill", color, amount=0))])
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(1000, 76)),
                children=[node("TextAttribute", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(290, 70)),
                               text("", 40, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow")), bar,
                          node("StateValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(190, 70)),
                               children=[node("TextValue", stretch(), text("0", 46, WHITE, "MiddleRight"))])])


def card_list():
    content = node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (2800, 0)),
                   {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleLeft",
                    "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0},
                    "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False})
    viewport = node("Viewport", rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0)), children=[content])
    view = node("Scroll View", stretch(), {"type": "RectMask2D"}, children=[viewport])
    return node("VehicleCardPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(1040, 340)),
                image("PanelDark", sliced=True, color="#FFFFFFB0"),
                children=[node("VehicleCardList", stretch(size=(-20, -20)), children=[view])])


def attribute_part():
    rows = [attribute("MaxSpeed ", -10, "#4FD2FF"), attribute("Stunt", -90, "#A537F9"),
            attribute("Speed", -170, "#7CFF5A"), attribute("HP", -250, "#FFD34D")]
    return node("AttributePart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 240), size=(1040, 700)),
                children=[node("Panel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(1040, 340)),
                               image("PanelDark", sliced=True, color="#FFFFFFD0")), *rows, card_list()])


def button_part():
    def start(path, sprite, icon=None):
        b = button(path, sprite, rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(230, 0), size=(500, 170)), 66,
                   children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(34, 4), size=(84, 84)), image(icon))]
                   if icon else ())
        if icon:
            b["children"][-1]["components"][0] = stretch((50, 0), (-100, 0))
        return b
    return node("ButtonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(1040, 180)),
                children=[button("MiddlePart/ButtonPart/ButtonUp", "ButtonBlue",
                                 rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(-270, 0), size=(420, 170)), 60),
                          start("MiddlePart/ButtonPart/ButtonStart", "ButtonGreen", "Oil"),
                          start("MiddlePart/ButtonPart/ButtonStartWarn", "ButtonOrange", "Oil"),
                          start("MiddlePart/ButtonPart/ButtonAD", "ButtonGreen", "Play")])


def vehicle_select_panel():
    middle = node("MiddlePart", stretch(), children=[info_part(), attribute_part(), button_part()])
    # The lock of a race start: last, so that it covers every button once it catches taps.
    lock = node("UIBlack", stretch(), image("White", color="#00000000"))
    return panel_root("VehicleSeletPanel", animation("VehicleSeletPane_In"), children=[top_part(), middle, lock])


# ---- the reward cards ----

def card_frame(*children, sprite="PanelRound", color="#3A4D8CFF"):
    return node("ContentPart", stretch(), image(sprite, sliced=True, color=color), children=list(children))


def name_row():
    return node("StateName", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(210, 56)),
                children=[node("Text", stretch(), text("", 36, WHITE, horizontalOverflow="Overflow"))])


def number_row(y=70):
    return node("StateNumber", rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(200, 60)),
                image("PanelDark", sliced=True, color="#FFFFFFC0"),
                children=[node("Textvalue", stretch(), text("X0", 42, GOLD))])


def vehicle_card():
    get = node("StateGet", stretch(), image("PanelRound", sliced=True, color="#7CFF5A60"),
               animation("StateGet_Standby") | {"defaultClip": "StateGet_Standby"},
               children=[node("TextTitle", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(200, 60)),
                              text("", 40, "#7CFF5A"))],
               active=False)
    content = card_frame(node("Vehicle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(200, 100)),
                              image("CarSports", color="#FF8F1FFF")), get)
    selected = node("StateSelected", rect((1, 1), pivot=(1, 1), pos=(-8, -8), size=(64, 64)), image("Tick", color="#7CFF5A"),
                    active=False)
    prompt = node("PromptPart", rect((0.5, 1), pivot=(0.5, 0), pos=(0, -4), size=(210, 60)),
                  image("PanelRound", sliced=True, color=PURPLE), animation("SettlementPrompt_Standby"),
                  children=[node("TextPrompt", stretch(), text("", 32, WHITE, horizontalOverflow="Overflow"))],
                  active=False)
    click = node("ClickRange", stretch(), image("White", color="#FFFFFF00", raycast=True),
                 {"type": "MultiImageButton", "m_graphics": ["@ContentPart"]}, active=False)
    return node("VehicleCardItem_S", rect(size=CARD), {"type": "UiOwnVehicleItem"},
                children=[content, name_row(), number_row(), selected, prompt, click])


def coin_card():
    content = card_frame(node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -34), size=(120, 120)), image("Coin")),
                         color="#8C6A1EFF")
    tags = node("TagsPart", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -4), size=(190, 56)),
                image("PanelRound", sliced=True, color="#FF4A3AFF"),
                children=[node("TextTags", stretch(), text("", 32, WHITE, horizontalOverflow="Overflow"))],
                active=False)
    return node("GoldCardItem", rect(size=CARD), {"type": "UiCoinItem"},
                children=[content, name_row(), number_row(), tags])


def debris_card():
    def bar(name, color, active=True):
        return node(name, stretch(size=(-6, -6)), filled("BarFill", color, amount=0), active=active)
    progress = node("ProgressPart", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -8), size=(220, 70)),
                    children=[node("ProgressBar", rect((0.5, 1), pivot=(0.5, 1), size=(210, 28)),
                                   image("BarBackground", sliced=True),
                                   children=[bar("StateNormal", "#4FD2FF"), bar("StateRising", "#FFD34D", False),
                                             bar("StateUp", "#7CFF5A", False)]),
                              node("TextValue", rect((0.5, 0), pivot=(0.5, 0), size=(220, 40)),
                                   text("0/0", 32, WHITE, horizontalOverflow="Overflow"))])
    fragments = node("FragmentsItem", stretch(),
                     children=[node("StateNormal", rect((0, 1), pivot=(0, 1), pos=(6, -6), size=(56, 56)),
                                    image("Lock", color="#C9D3F0")),
                               node("StateRising", rect((0, 1), pivot=(0, 1), pos=(6, -6), size=(56, 56)),
                                    image("StarFilled"), active=False),
                               progress])
    prompt = node("PromptPart", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -84), size=(240, 50)),
                  children=[node("TextPrompt", stretch(), text("", 30, GOLD, horizontalOverflow="Overflow"))])
    content = card_frame(node("Vehicle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(200, 100)),
                              image("CarSports", color="#FF8F1FFF")))
    return node("VehicleCardItem_Debris", rect(size=CARD), {"type": "UIDebrisItem"},
                children=[content, name_row(), number_row(), fragments, prompt])


# ---- clips ----

def pop_in(name, target="MiddlePart"):
    return clip(name, 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)]),
                            *scale_curves(target, [(0, 0.8), (0.2, 1.04), (0.3, 1)])])


def pop_out(name, target="MiddlePart"):
    return clip(name, 0.2, [*scale_curves(target, [(0, 1), (0.2, 0.85)])])


CLIPS = [
    pop_in("TaskPopup_In"), pop_out("TaskPopup_Out"), pop_in("EndlessPopup_In"), pop_out("EndlessPopup_Out"),
    clip("VehicleSeletPane_In", 0.35, [("", "CanvasGroup.alpha", [(0, 0), (0.25, 1)]),
                                       *scale_curves("MiddlePart/VehicleInfoPart", [(0, 0.9), (0.35, 1)])]),
    clip("MinusPart_In", 1.3, [("", "CanvasGroup.alpha", [(0, 0), (0.15, 1), (1.0, 1), (1.3, 0)]),
                               *scale_curves("", [(0, 0.4), (0.2, 1.25), (0.4, 1)])]),
    clip("StateGet_Standby", 1.2, [*scale_curves("TextTitle", [(0, 1), (0.6, 1.12), (1.2, 1)])], "loop"),
    clip("SettlementPrompt_Standby", 1.0, [*scale_curves("", [(0, 1), (0.5, 1.08), (1.0, 1)])], "loop"),
]


# The progress tests' fixture opens these screens too (the way back after a lost race opens the
# selection): the same trees without sprites or clips.
FIXTURES = ROOT / "tests" / "data" / "progress"


def fixture(n):
    n = bare(n)
    for c in n.get("components", []):
        c.pop("defaultClip", None)
    for child in n.get("children", []):
        n["children"][n["children"].index(child)] = fixture(child)
    return n


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    layouts = (task_popup(), endless_popup(), vehicle_select_panel())
    templates = (vehicle_card(), coin_card(), debris_card())
    place(assets, catalog, "Layouts", layouts)
    place(assets, catalog, "Templates/Start", templates)
    write_fixtures(FIXTURES, fixture, layouts, templates)
    place_clips(assets, catalog, CLIPS)
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
