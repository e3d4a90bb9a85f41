#!/usr/bin/env python3
"""Writes the level choice into assets/: the chapter carousel "RegionPanel" with its card template
"RegionItem", the level map "LevelPanel" with one part of the picture and one item per level for every
chapter of the level data, and their clips, on the 1080x1920 reference canvas. Deterministic; run
`python3 tools/ui/make_levels_layouts.py` after the content generator and commit the output."""

import math
from pathlib import Path

from layout_kit import (GOLD, INK_LIGHT, WHITE, animation, assets_folder, bare, button, clip, image, node, panel_root,
                        place, place_clips, read_json, rect, scale_curves, stretch, text, write_catalog, write_fixtures)

ROOT = Path(__file__).resolve().parents[2]

# The chapter tints of the cards and the maps (the cards' defaults, as the screen has them).
CHAPTER_TINTS = ["#8D36B4", "#0077C8", "#C80003", "#00D1BE", "#0179AE", "#F5B500", "#B86BFF"]
MAP_SKY = ["#3B2A6E", "#5A3A14", "#2C4A6E", "#0E4A5A", "#123A22", "#140F33", "#3A1420"]
MAP_GROUND = ["#5B3A9A", "#B87A2A", "#A8C8E8", "#1FA3B8", "#2E8F4E", "#2A1F5C", "#6A2A30"]

CARD = (640, 1100)
CARD_SPACING = 40


def blocker():
    """The input blocker: invisible, on top of everything; the screen switches its ray-cast flag."""
    return node("UIBlack", stretch(), image("White", color="#00000000"))


def icon_button(path, sprite, icon, transform, size=96):
    return button(path, sprite, transform, label_path="Icon",
                  children=[node("Icon", rect(size=(size, size)), image(icon))])


def labelled_button(path, sprite, transform, size=56):
    return button(path, sprite, transform, size)


def star_count(name, transform, label_id_hint=""):
    """A star, a label and a count with its total: Text, TextValue and TextValue/Text."""
    total = node("Text", rect((1, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(160, 80)),
                 text("/0", 56, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow"))
    return node(name, transform, image("PanelDark", sliced=True, color="#FFFFFFE8"), children=[
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 0), size=(96, 96)), image("StarFilled")),
        node("Text", rect((0, 0.5), pivot=(0, 0.5), pos=(134, 0), size=(300, 80)),
             text(label_id_hint, 46, WHITE, "MiddleLeft", horizontalOverflow="Overflow")),
        node("TextValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-190, 0), size=(140, 80)),
             text("0", 64, GOLD, "MiddleRight", horizontalOverflow="Overflow"), children=[total])])


# ---- the chapter carousel ----

def region_panel(chapters):
    width = CARD[0] * chapters + CARD_SPACING * (chapters - 1) + 2 * (540 - CARD[0] / 2)
    content = node("Content", rect((0, 0.5), pivot=(0, 0.5), size=(width, CARD[1])),
                   {"type": "GridLayoutGroup", "cellSize": list(CARD), "spacing": [CARD_SPACING, 0],
                    "padding": {"left": 540 - CARD[0] // 2, "right": 540 - CARD[0] // 2, "top": 0, "bottom": 0},
                    "startCorner": "UpperLeft", "startAxis": "Horizontal", "constraint": "FixedRowCount",
                    "constraintCount": 1, "childAlignment": "MiddleLeft"},
                   {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"})
    viewport = node("Viewport", rect((0, 0), (1, 1), (0, 0.5)), {"type": "RectMask2D"}, children=[content])
    scroll = node("Scroll View", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, -20), (0, CARD[1] + 40)),
                  image("White", color="#00000000", raycast=True),
                  {"type": "ScrollRect", "content": "@MiddlePart/Scroll View/Viewport/Content:RectTransform",
                   "viewport": "@MiddlePart/Scroll View/Viewport:RectTransform", "horizontal": True,
                   "vertical": False, "movementType": "Unrestricted", "inertia": False},
                  {"type": "UIDragpageView_New"}, children=[viewport])
    title = node("TitlePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(900, 150)),
                 image("PanelDark", sliced=True, color="#FFFFFFE8"),
                 children=[node("TextTitle", stretch(), text("", 72, WHITE))])
    middle = node("MiddlePart", rect((0, 0), (1, 1), (0.5, 0.5), (0, -10), (0, -420)), children=[
        title, scroll,
        icon_button("MiddlePart/ButtonLeft", "ButtonBlue", "ArrowLeft",
                    rect((0, 0.5), pivot=(0, 0.5), pos=(14, -20), size=(130, 170))),
        icon_button("MiddlePart/ButtonRight", "ButtonBlue", "ArrowRight",
                    rect((1, 0.5), pivot=(1, 0.5), pos=(-14, -20), size=(130, 170)))])
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)), children=[
        icon_button("TopPart/ButtonOptions", "ButtonOrange", "ArrowBack",
                    rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(150, 140)))])
    bottom = node("BottomPart", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 220)), children=[
        star_count("TotalFlagPart", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 10), size=(760, 140)))])
    back = node("Background", stretch(), image("White", color="#18204A"), children=[
        node("Glow", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(1600, 1600)),
             image("Glow", color="#4FD2FF40"))])
    return panel_root("RegionPanel", animation("RegionPanel_In", "RegionPanel_Out"),
                      children=[back, top, middle, bottom, blocker()])


def target_part(name, y):
    tick = node("StateComplete", rect((1, 0.5), pivot=(1, 0.5), pos=(-18, 0), size=(84, 84)), image("Tick"),
                active=False)
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(560, 120)),
                image("PanelRound", sliced=True, color="#FFB547FF"),
                children=[node("Text", stretch((-40, 0), (-120, 0)), text("", 44, WHITE, "MiddleLeft")), tick])


def region_item():
    picture = node("RegionPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(580, 620)),
                   animation("StateLocked_In"), children=[
        node("ImageButtom", stretch(), image("RegionBack", sliced=True, color=CHAPTER_TINTS[0]), children=[
            node("ImageLogo", rect(pos=(0, 20), size=(460, 460)), image("RegionLogo1"))]),
        node("StateLocked", stretch(), image("PanelRound", sliced=True, color="#10142CC0"), children=[
            node("Lock", rect(pos=(0, 20), size=(220, 220)), image("Lock"))])])
    play = node("StatePlay", stretch(), children=[
        node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -680), size=(560, 70)), text("", 48, INK_LIGHT)),
        node("StarPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -760), size=(400, 100)), children=[
            node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(96, 96)), image("StarFilled")),
            node("TextValue", rect((0.5, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(160, 90)),
                 text("/0", 64, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow"), children=[
                node("Text", rect((0, 0.5), pivot=(1, 0.5), pos=(-4, 0), size=(140, 90)),
                     text("0", 72, GOLD, "MiddleRight", horizontalOverflow="Overflow"))])]),
        node("ButtonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(440, 150)), children=[
            labelled_button("RegionPart/StatePlay/ButtonPart/ButtonGet", "ButtonGreen", stretch(), 60)])])
    locked = node("StateLocked", stretch(), animation("RegionTarget1_In", "RegionTarget2_In"), children=[
        node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -670), size=(560, 80)), text("", 52, WHITE)),
        target_part("TargetPart1", -770), target_part("TargetPart2", -910)], active=False)
    item = {"type": "UIChapteriem",
            "chapterImg": [f"Sprites/RegionLogo{i + 1}" for i in range(7)],
            "backImg": ["Sprites/RegionBack"] * 7}
    return node("RegionItem", rect(size=CARD), image("PanelDark", sliced=True, color="#FFFFFFF2"),
                animation("RegionItem_In", "RegionItem_Out", "RegionItem_Standby"), item,
                children=[node("RegionPart", stretch(), children=[picture, play, locked])])


# ---- the level map ----

ITEM = (260, 300)
BARS = 200  # the top and bottom bars of the map
VIEW_HEIGHT = 1920 - 2 * BARS
ITEMS = "MiddlePart/Scroll View/Viewport/Content/MiddlePart"  # the chapter parts, below the layout root
ROW = 340  # the climb between two levels
MAP_MARGIN = 420  # below the first level and above the last


def content_height(levels):
    return MAP_MARGIN * 2 + ROW * (levels - 1) + ITEM[1]


def item_x(level):
    """The road winds left and right as it climbs."""
    return 270 * math.sin((level - 1) * 1.15)


def level_item(chapter, level):
    flags = []
    for i in (1, 2, 3):
        light = node(f"ImageFlag{i}", stretch(), image("LevelFlagFilled"), active=False)
        flags.append(node(f"ImageFlag{i}", rect(pos=((i - 2) * 62, 6), size=(64, 64)), image("LevelFlagEmpty"),
                          children=[light], active=False))
    special = node("SpecialPart", rect(pos=(0, 40), size=(230, 230)), image("Glow", color="#8CF06AB0"),
                   children=[node("Arrow", rect((0.5, 1), pivot=(0.5, 0), pos=(0, -16), size=(80, 80)),
                                  image("ArrowUp", color="#8CF06A"))], active=False)
    start = node("BtnStart", rect(pos=(0, 0), size=(180, 180)), image("LevelNode", raycast=True),
                 {"type": "MultiImageButton", "m_graphics": [f"@{ITEMS}/Region{chapter}/LevelItem{level}/LevelPart/ContentPart/BtnStart"]})
    lock = node("StateLocked", rect(pos=(0, 0), size=(180, 180)), image("LevelNodeLocked"), children=[
        node("Lock", rect(pos=(0, 12), size=(90, 90)), image("Lock"))], active=False)
    content = node("ContentPart", rect(pos=(0, 40), size=(180, 180)), children=[
        start, lock,
        node("TextValue", rect(pos=(0, -4), size=(160, 100)), text(str(level), 72, WHITE)),
        node("TextTitle", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(320, 56)),
             text("", 36, WHITE, horizontalOverflow="Overflow"))])
    bottom = node("BottomPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 36), size=(250, 60)), children=[
        node("UIPart2", stretch(), image("PanelDark", sliced=True, color="#FFFFFFB0"))])
    part = node("LevelPart", stretch(), children=[
        special, bottom, content,
        node("FlagPart", rect((0.5, 1), pivot=(0.5, 0), pos=(0, -14), size=(200, 76)), children=flags,
             active=False)])
    y = MAP_MARGIN + ROW * (level - 1)
    return node(f"LevelItem{level}", rect((0.5, 0), pivot=(0.5, 0), pos=(item_x(level), y), size=ITEM),
                animation("LevelItem_In", "LevelItem_Out", "LevelItem_Standby"),
                {"type": "UILevelItem", "chapterid": chapter, "levelid": level, "index": level - 1},
                children=[part])


def region_part(chapter, levels):
    dots = []
    for level in range(1, levels):
        for step in (1, 2, 3):
            t = step / 4
            x = item_x(level) * (1 - t) + item_x(level + 1) * t
            y = MAP_MARGIN + ROW * (level - 1 + t) + 140
            dots.append(node(f"Dot{level}_{step}", rect((0.5, 0), pos=(x, y), size=(40, 40)), image("PathDot")))
    items = [level_item(chapter, level) for level in range(1, levels + 1)]
    return node(f"Region{chapter}", stretch(), children=[node("Road", stretch(), children=dots), *items],
                active=False)


def background(chapter, height):
    i = chapter - 1
    hills = []
    for k in range(int(height // 700) + 1):
        side = -1 if k % 2 else 1
        hills.append(node(f"Scenery{k}", rect((0.5, 0), pos=(side * 390, 200 + k * 700), size=(420, 420)),
                          image(f"RegionLogo{chapter}", color="#FFFFFF60")))
    return node(f"Back{chapter}", stretch(), image("White", color=MAP_GROUND[i]), animation("LevelBack_Standby"),
                children=[node("Sky", stretch(), image("Glow", color=MAP_SKY[i] + "C0")),
                          node("Scenery", stretch(), children=hills)], active=False)


def level_panel(chapter_levels):
    heights = [content_height(n) for n in chapter_levels]
    chapters = range(1, len(chapter_levels) + 1)
    setter = {"type": "LevelPanelUIContentSetHeight",
              "regionLevelPart": [f"@{ITEMS}/Region{c}" for c in chapters],
              "backGround": [f"@MiddlePart/Scroll View/Viewport/Content/Back{c}" for c in chapters],
              "contentSetHeight": heights,
              "content": "@MiddlePart/Scroll View/Viewport/Content:RectTransform"}
    content = node("Content", rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, -VIEW_HEIGHT / 2), (1080, heights[0] if heights else 1920)),
                   children=[
        *[background(c, heights[c - 1]) for c in chapters],
        node("MiddlePart", stretch(), setter,
             children=[region_part(c, chapter_levels[c - 1]) for c in chapters])])
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, children=[content])
    scroll = node("Scroll View", rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, VIEW_HEIGHT - 1920)),
                  image("White", color="#0B1030", raycast=True),
                  {"type": "ScrollRect", "content": "@MiddlePart/Scroll View/Viewport/Content:RectTransform",
                   "viewport": "@MiddlePart/Scroll View/Viewport:RectTransform", "horizontal": False,
                   "vertical": True, "movementType": "Clamped", "inertia": True}, children=[viewport])
    region = node("ButtonRegion", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -BARS - 20), size=(560, 220)), children=[
        node("TextValue", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(400, 140)), text("", 10, WHITE),
             children=[node("Image", stretch(), image("ChapterName1"),
                            {"type": "LevelChapterImg",
                             "images": [f"Sprites/ChapterName{c}" for c in chapters]})]),
        button("MiddlePart/ButtonRegion/BottomPart", "ButtonBlue",
               rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(360, 90)), label_path="Icon",
               children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(64, 64)), image("ArrowLeft"))]),
        node("TextTitle", rect((0.5, 0), pivot=(0.5, 0), pos=(30, 0), size=(300, 90)), text("", 42, WHITE))])
    middle = node("MiddlePart", stretch(), children=[scroll, region])
    oil = node("OilPart", rect((0, 1), pivot=(0, 1), pos=(200, -44), size=(300, 110)),
               image("PanelDark", sliced=True, color="#FFFFFFE8"), children=[
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(90, 90)), image("Oil")),
        node("TextValue", rect((0, 0), (1, 1), (0, 0.5), (110, 0), (-120, 0)), text("10/10", 54, WHITE, "MiddleLeft")),
        node("TimePart", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(200, 60)),
             image("PanelRound", sliced=True, color="#A537F9FF"),
             children=[node("TextValue", stretch(), text("05:00", 40, WHITE))], active=False)])
    coins = node("CoinPart", rect((0, 1), pivot=(0, 1), pos=(520, -44), size=(330, 110)),
                 image("PanelDark", sliced=True, color="#FFFFFFE8"), children=[
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(90, 90)), image("Coin")),
        node("TextValue", rect((0, 0), (1, 1), (0, 0.5), (112, 0), (-124, 0)), text("0", 56, GOLD, "MiddleLeft"))])
    ad = node("ADVehiclePanel", rect((1, 1), pivot=(1, 1), pos=(-20, -170), size=(200, 200)),
              image("PanelRound", sliced=True, color="#FF8F1FFF"), children=[
        node("Car", rect(pos=(0, 16), size=(180, 90)), image("CarSports")),
        node("TextTitle", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(190, 60)), text("", 36, WHITE))],
              active=False)
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)),
               image("White", color="#0B1030D0"), children=[
        icon_button("TopPart/ButtonOptions", "ButtonOrange", "ArrowBack",
                    rect((0, 1), pivot=(0, 1), pos=(30, -32), size=(140, 130))), oil, coins, ad])
    bottom = node("BottomPart", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 200)), children=[
        star_count("FlagPart", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 10), size=(700, 130)))])
    return panel_root("LevelPanel", animation("LevelPanel_In"), children=[middle, top, bottom, blocker()])


# ---- clips ----

CLIPS = [
    clip("RegionPanel_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.3, 1)]),
                                 *scale_curves("MiddlePart", [(0, 0.92), (0.3, 1)])]),
    clip("RegionPanel_Out", 0.2, [*scale_curves("MiddlePart", [(0, 1), (0.2, 0.92)])]),
    clip("RegionItem_In", 0.35, [*scale_curves("RegionPart", [(0, 0.6), (0.25, 1.06), (0.35, 1)])]),
    clip("RegionItem_Out", 0.25, [*scale_curves("RegionPart", [(0, 1), (0.1, 1.08), (0.25, 1)])]),
    clip("RegionItem_Standby", 1.2, [*scale_curves("RegionPart", [(0, 1), (0.6, 1.02), (1.2, 1)])], "loop"),
    clip("RegionTarget1_In", 0.4, [*scale_curves("TargetPart1", [(0, 1), (0.2, 1.12), (0.4, 1)])]),
    clip("RegionTarget2_In", 0.4, [*scale_curves("TargetPart2", [(0, 1), (0.2, 1.12), (0.4, 1)])]),
    clip("StateLocked_In", 0.33, [("StateLocked", "Graphic.color.a", [(0, 0.75), (0.33, 0)]),
                                  *scale_curves("StateLocked/Lock", [(0, 1), (0.15, 1.3), (0.33, 0)])]),
    clip("LevelPanel_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.3, 1)])]),
    clip("LevelItem_In", 0.8, [*scale_curves("LevelPart", [(0, 0), (0.5, 1.2), (0.8, 1)])]),
    clip("LevelItem_Out", 1.3, [*scale_curves("LevelPart", [(0, 1), (0.3, 1.25), (0.7, 0.9), (1.3, 1)])]),
    clip("LevelItem_Standby", 1.0, [*scale_curves("LevelPart/SpecialPart", [(0, 1), (0.5, 1.12), (1.0, 1)])],
         "loop"),
    clip("LevelBack_Standby", 6.0, [("Sky", "Graphic.color.a", [(0, 0.75), (3, 0.55), (6, 0.75)])], "loop"),
]


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    levels = read_json(assets / "Data" / "LevelData.json")
    chapter_levels = [len(c["levels"]) for c in levels["levelChapters"]]
    place(assets, catalog, "Layouts", (region_panel(len(chapter_levels)), level_panel(chapter_levels)))
    # The progress tests open the map over a level data of their own: the bound children alone.
    write_fixtures(ROOT / "tests" / "data" / "progress", bare, (level_panel([]),))
    place(assets, catalog, "Templates/Levels", (region_item(),))
    place_clips(assets, catalog, CLIPS)
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
