#!/usr/bin/env python3
"""Writes the garage shell into assets/: the lobby layout MainPanel with its shop, match and garage pages,
the options pop-up OptionsPanel, the garage car card template GarageItem and their clips, on the 1080x1920
reference canvas. Deterministic; run `python3 tools/ui/make_garage_layouts.py` and commit the output."""

from pathlib import Path

from layout_kit import (BLUE, GOLD, INK_LIGHT, WHITE, animation, assets_folder, bare, blocker, clip, filled, image,
                        node, panel_root, place, place_clips, read_json, rect, scale_curves, stretch, text,
                        write_catalog, write_fixtures)

ROOT = Path(__file__).resolve().parents[2]
PAGE_WIDTH = 1080
TOP_HEIGHT = 210
BOTTOM_HEIGHT = 230
CARD_HEIGHT = 380
CARD_SPACING = 20
STAR_SLOTS = 5
SHOP_CARD = (320, 420)
SHOP_SPACING = (20, 16)


def face_button(name, sprite, transform, *children, graphics=("",), active=True):
    """A tappable face whose listed children (paths below it) tint with it."""
    path = name
    tinted = [f"@{path}" + (f"/{g}" if g else "") for g in graphics]
    return node(name, transform, image(sprite, sliced=True, raycast=True),
                {"type": "MultiImageButton", "m_graphics": tinted}, children=list(children), active=active)


def labelled(name, value="", size=56, color=WHITE, transform=None, **extra):
    return node(name, transform or stretch(), text(value, size, color, **extra))


# ---- the lobby ----

def top_part():
    coins = node("CoinPart", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(330, 110)),
                 image("PanelDark", sliced=True, color="#FFFFFFE6"),
                 children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(90, 90)), image("Coin")),
                           labelled("TextValue", "0", 60, GOLD, rect((0, 0), (1, 1), (0, 0.5), (112, 0), (-124, 0)),
                                    align="MiddleLeft")])
    time = node("TimePart", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(220, 64)),
                image("PanelRound", sliced=True, color="#1B2142E6"),
                children=[labelled("TextValue", "05:00", 42, INK_LIGHT)], active=False)
    oil = node("OilPart", rect((0, 0.5), pivot=(0, 0.5), pos=(390, 0), size=(300, 110)),
               image("PanelDark", sliced=True, color="#FFFFFFE6"),
               children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(90, 90)), image("Oil")),
                         labelled("TextValue", "10/10", 60, WHITE, rect((0, 0), (1, 1), (0, 0.5), (112, 0), (-124, 0)),
                                  align="MiddleLeft"),
                         time])
    options = face_button("ButtonOptions", "ButtonBlue", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(130, 130)),
                          node("Icon", rect(size=(90, 90)), image("Gear")), graphics=("", "Icon"))
    options["components"][-1]["m_graphics"] = ["@TopPart/ButtonOptions", "@TopPart/ButtonOptions/Icon"]
    return node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, TOP_HEIGHT)),
                image("White", color="#101632B0"), children=[coins, oil, options])


def page_button(name, icon, x, hint=False):
    path = f"BottomPart/{name}"
    icon_children = [node("HintPart", rect((1, 1), pivot=(0.5, 0.5), pos=(-8, -8), size=(40, 40)),
                          image("HudDot", color="#FF4A3DFF"), active=False)] if hint else []
    face = node("Image", rect(pos=(0, 64), size=(120, 120)), image(icon, color="#8A8098FF"), children=icon_children)
    label = labelled("TextValue", "", 44, WHITE, rect(pos=(0, -62), size=(300, 70)))
    return node(name, rect(pos=(x, 0), size=(320, 220)), image("White", color="#00000000", raycast=True),
                {"type": "MultiImageButton", "m_graphics": [f"@{path}/Image", f"@{path}/TextValue"]},
                children=[face, label])


def bottom_part():
    highlight = node("Highlight", rect(pos=(0, 0), size=(330, 210)), image("PanelRound", sliced=True, color="#4FD2FF55"))
    return node("BottomPart", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, BOTTOM_HEIGHT)),
                image("PanelDark", sliced=True, color="#FFFFFFF2"),
                children=[highlight, page_button("ButtonShop", "ChestClosed", -360, hint=True),
                          page_button("ButtonMatch", "ModeRace", 0),
                          page_button("ButtonGarage", "CarSports", 360, hint=True)])


def page(name, index, *children):
    return node(name, rect((0.5, 0), (0.5, 1), (0.5, 0.5), ((index - 1) * PAGE_WIDTH, 0), (PAGE_WIDTH, 0)),
                {"type": "CanvasGroup", "alpha": 1 if index == 1 else 0}, children=list(children))


def match_part():
    base = "MiddlePart/Viewport/Page/MatchPart"
    start = node("ButtonStart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(700, 190)),
                 image("ButtonGreen", sliced=True, raycast=True),
                 {"type": "MultiImageButton", "m_graphics": [f"@{base}/ButtonStart", f"@{base}/ButtonStart/Text"]},
                 children=[labelled("Text", "", 80, WHITE)])
    endless = node("ButtonEndless", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 280), size=(560, 150)),
                   image("ButtonBlue", sliced=True, raycast=True),
                   {"type": "MultiImageButton", "m_graphics": [f"@{base}/ButtonEndless", f"@{base}/ButtonEndless/Text"]},
                   children=[labelled("Text", "", 60, WHITE),
                             node("StateLock", rect((1, 1), pivot=(0.5, 0.5), pos=(-20, -20), size=(90, 90)),
                                  image("Lock"))])
    gift = node("GiveVehiclePanel", rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(430, 300)),
                image("PanelDark", sliced=True, color="#FFFFFFE6"),
                children=[labelled("TextTitle", "", 46, GOLD, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(400, 70))),
                          node("Icon", rect(pos=(-110, 0), size=(150, 75)), image("CarSports", color="#FFC21AFF")),
                          node("TimePart", rect(pos=(70, 0), size=(240, 70)),
                               children=[labelled("TextValue", "", 40, WHITE)]),
                          node("BtnGo", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(260, 100)),
                               image("ButtonOrange", sliced=True, raycast=True),
                               {"type": "MultiImageButton", "m_graphics": [f"@{base}/GiveVehiclePanel/BtnGo",
                                                                           f"@{base}/GiveVehiclePanel/BtnGo/Text"]},
                               children=[labelled("Text", "GO", 54, WHITE)])],
                active=False)
    video = node("ADVehiclePanel", rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(400, 250)),
                 image("PanelDark", sliced=True, color="#FFFFFFE6"),
                 children=[labelled("TextTitle", "", 44, BLUE, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(380, 70))),
                           node("Icon", rect(pos=(0, -30), size=(180, 90)), image("Play"))],
                 active=False)
    return page("MatchPart", 1, gift, video, endless, start)


LIST_PADDING = {"left": 0, "right": 0, "top": 20, "bottom": 40}


def column(spacing):
    return {"type": "VerticalLayoutGroup", "spacing": spacing, "childAlignment": "UpperCenter",
            "padding": LIST_PADDING, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}


def grid(cell, spacing, columns):
    return {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing), "padding": LIST_PADDING,
            "startCorner": "UpperLeft", "startAxis": "Horizontal", "constraint": "FixedColumnCount",
            "constraintCount": columns, "childAlignment": "UpperCenter"}


def scroll_list(name, arrange):
    content = node("Content", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)), arrange,
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, image("White", color="#00000001", raycast=True),
                    children=[content])
    return node(name, stretch(), {"type": "ScrollRect", "content": f"@{{root}}/{name}/Viewport/Content",
                                  "viewport": f"@{{root}}/{name}/Viewport", "horizontal": False,
                                  "movementType": "Elastic"}, children=[viewport])


def fix_scroll(scroll, root):
    c = scroll["components"][1]
    c["content"] = c["content"].replace("{root}", root)
    c["viewport"] = c["viewport"].replace("{root}", root)
    return scroll


def shop_part():
    caption = node("DrawingsPart", rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-60, 120)),
                   image("PanelDark", sliced=True, color="#FFFFFFE6"),
                   children=[labelled("Text", "", 56, GOLD)])
    # Three shop cards a row; the lobby draws each at 0.95 of its cell.
    scroll = fix_scroll(scroll_list("Scroll View", grid(SHOP_CARD, SHOP_SPACING, 3)), "MiddlePart/Viewport/Page/ShopPart")
    scroll["components"][0] = stretch((0, -75), (0, -150))
    return page("ShopPart", 0, node("Backdrop", stretch(), image("White", color="#0B1030D8")), caption, scroll)


def garage_part():
    scroll = fix_scroll(scroll_list("ScrollView", column(CARD_SPACING)), "MiddlePart/Viewport/Page/GaragePart")
    return page("GaragePart", 2, node("Backdrop", stretch(), image("White", color="#0B1030C8")), scroll)


def main_panel():
    strip = node("Page", rect((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (PAGE_WIDTH, 0)),
                 children=[shop_part(), match_part(), garage_part()])
    middle = node("MiddlePart", rect((0, 0), (1, 1), (0.5, 0.5), (0, (BOTTOM_HEIGHT - TOP_HEIGHT) / 2),
                                     (0, -(TOP_HEIGHT + BOTTOM_HEIGHT))),
                  children=[node("Viewport", stretch(), {"type": "RectMask2D"}, children=[strip])])
    return panel_root("MainPanel", animation("MainPanel_In"), children=[middle, top_part(), bottom_part()])


# ---- the garage car card ----

def garage_item():
    stars = [node(f"Star{i}", rect((0, 0.5), pivot=(0, 0.5), pos=(i * 62, 0), size=(56, 56)), image("StarEmpty"),
                  children=[node("Light", stretch(), image("StarFilled"), active=False)], active=False)
             for i in range(STAR_SLOTS)]
    current = node("Text", rect((0, 0.5), pivot=(1, 0.5), pos=(-4, 0), size=(160, 80)),
                   text("0", 52, WHITE, "MiddleRight", horizontalOverflow="Overflow"))
    performs = node("Grade&PerformsPart", rect((0, 1), pivot=(0, 1), pos=(400, -180), size=(560, 90)),
                    children=[labelled("TextGrade", "D", 70, GOLD, rect((0, 0.5), pivot=(0, 0.5), size=(90, 90))),
                              node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(100, 0), size=(60, 60)),
                                   image("ModePoint")),
                              node("TextValue", rect((0, 0.5), pivot=(0, 0.5), pos=(330, 0), size=(220, 80)),
                                   text("/0", 48, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow"),
                                   children=[current])])
    info = node("VehicleInfoParts", stretch(), children=[
        node("Vehicle", rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(340, 170)), image("Car_Pebble")),
        node("StarPart", rect((0, 1), pivot=(0, 1), pos=(400, -110), size=(320, 60)), children=stars),
        performs,
        node("AdvisePart", rect((1, 1), pivot=(1, 1), pos=(-150, -30), size=(200, 70)),
             image("ButtonOrange", sliced=True), children=[labelled("Text", "", 34, WHITE)], active=False)])

    def bar(name, color, active):
        return node(name, stretch(size=(-8, -8)), filled("BarFill", color), active=active)
    progress = node("ProgressPart", rect((0, 0), (1, 0), (0.5, 0), (60, 30), (-200, 56)), children=[
        node("ProgressBar", stretch(), image("BarBackground", sliced=True),
             children=[bar("StateNormal", "#4FD2FFFF", True), bar("StateRising", "#FFC21AFF", False),
                       bar("StateUp", "#3DC85AFF", False)]),
        labelled("TextValue", "0/10", 38, WHITE)])
    fragments = node("FragmentsItem", stretch(), children=[
        node("StateNormal", rect((0, 0), pivot=(0, 0), pos=(30, 20), size=(76, 76)), image("Jigsaw", color="#4FD2FFFF")),
        node("StateRising", rect((0, 0), pivot=(0, 0), pos=(30, 20), size=(76, 76)), image("ArrowUp", color="#FFC21AFF"),
             active=False),
        progress])
    # The small picture is the card's badge of its grade colour, top right; the car's name sits on
    # the info side, left of it.
    small = node("VehicleCardItem_S", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(110, 110)), children=[
        node("ContentPart", stretch(), image("CarType_D"),
             children=[node("Vehicle", stretch(size=(-16, -40)), image("Car_Pebble"))]),
        node("StateName", rect((0, 1), pivot=(0, 1), pos=(-470, -10), size=(440, 70)),
             children=[labelled("Text", "", 54, WHITE, align="MiddleLeft", horizontalOverflow="Overflow")])])
    cards = node("CardItemParts", stretch(), children=[small, fragments])
    mask = node("MaskPart", stretch(), image("PanelRound", sliced=True, color="#05081A8C"),
                children=[node("StateNoFragments", rect((0, 1), pivot=(0.5, 0.5), pos=(200, -125), size=(96, 96)),
                               image("Lock"))])
    click = node("Click", stretch(), image("White", color="#00000000", raycast=True),
                 {"type": "MultiImageButton", "m_graphics": ["@Click"]})
    return node("GarageItem", rect((0.5, 1), pivot=(0.5, 1), size=(1000, CARD_HEIGHT)),
                image("PanelDark", sliced=True), {"type": "CanvasGroup", "alpha": 1}, {"type": "UIVehicleCarditem"},
                children=[info, cards, mask, click])


# ---- the options ----

def switch(part):
    """Two buttons at one place: the setting's on look and its off look, each with both captions."""
    base = f"MiddlePart/ExplainPart/{part}/ButtonMusic"

    def state(name, sprite, on_colour, off_colour, active):
        path = f"{base}/{name}"
        return node(name, stretch(), image(sprite, sliced=True, raycast=True),
                    {"type": "MultiImageButton", "m_graphics": [f"@{path}"]},
                    children=[labelled("TextOn", "", 44, on_colour, rect((0.75, 0.5), size=(160, 90))),
                              labelled("TextOff", "", 44, off_colour, rect((0.25, 0.5), size=(160, 90)))],
                    active=active)
    return node("ButtonMusic", rect((1, 0.5), pivot=(1, 0.5), pos=(-40, 0), size=(340, 120)),
                children=[state("StateOn", "ButtonGreen", WHITE, "#FFFFFF66", True),
                          state("StateOff", "ButtonGrey", "#FFFFFF66", WHITE, False)])


def options_row(name, y, icon):
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(780, 170)),
                image("PanelRound", sliced=True, color="#1B2142FF"),
                children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(96, 96)), image(icon)),
                          labelled("TextMusic", "", 54, WHITE, rect((0, 0.5), pivot=(0, 0.5), pos=(150, 0), size=(300, 120)),
                                   align="MiddleLeft"),
                          switch(name)])


def options_panel():
    explain = node("ExplainPart", stretch(), image("PanelDark", sliced=True, raycast=True), children=[
        labelled("TextLevel", "", 80, GOLD, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(800, 120))),
        options_row("MusicPart", -220, "Speaker"),
        options_row("SoundPart", -420, "Note")])
    close = face_button("ButtonShut", "ButtonOrange", rect((1, 1), pivot=(0.5, 0.5), pos=(-40, -40), size=(130, 130)),
                        node("Icon", rect(size=(80, 80)), image("Close")), graphics=("", "Icon"))
    close["components"][-1]["m_graphics"] = ["@MiddlePart/ButtonShut", "@MiddlePart/ButtonShut/Icon"]
    middle = node("MiddlePart", rect(pos=(0, 80), size=(900, 700)), children=[explain, close])
    # ButtonShut is bound at the root of the pop-up: it sits there, drawn over the panel's corner.
    close["components"][0] = rect(pos=(410, 420), size=(130, 130))
    close["components"][-1]["m_graphics"] = ["@ButtonShut", "@ButtonShut/Icon"]
    middle["children"] = [explain]
    root = panel_root("OptionsPanel", animation("OptionsPanel_In", unscaled=True),
                      children=[blocker(), middle, close])
    root["children"][0]["components"][1]["color"] = "#000000A0"
    return root


# ---- clips ----

CLIPS = [
    clip("MainPanel_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.3, 1)])]),
    clip("OptionsPanel_In", 0.3, [*scale_curves("MiddlePart", [(0, 0.7), (0.2, 1.05), (0.3, 1)]),
                                  ("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)])]),
]


# The progress tests' fixture shows the lobby and its cards too: the same trees without sprites or clips.
FIXTURES = ROOT / "tests" / "data" / "progress"


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    layouts, templates = (main_panel(), options_panel()), (garage_item(),)
    place(assets, catalog, "Layouts", layouts)
    place(assets, catalog, "Templates/Garage", templates)
    write_fixtures(FIXTURES, bare, layouts, templates)
    place_clips(assets, catalog, CLIPS)
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
