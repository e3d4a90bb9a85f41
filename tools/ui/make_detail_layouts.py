#!/usr/bin/env python3
"""Writes the car detail screens into assets/: the layouts VehicleInfoPanel, VehicleShowPanel and
UPGradePanel, the star template ImageStar and their clips, on the 1080x1920 reference canvas. The car
model stands on the turntable behind the middle of the screen, so the panels keep that area clear.
Deterministic; run `python3 tools/ui/make_detail_layouts.py` and commit the output."""

from pathlib import Path

from layout_kit import (GOLD, INK_LIGHT, WHITE, animation, assets_folder, bare, clip, filled, image, node, panel_root,
                        place, place_clips, read_json, rect, scale_curves, stretch, text, write_catalog,
                        write_fixture_catalog, write_json)

ROOT = Path(__file__).resolve().parents[2]
GREEN = "#7CFF5A"
GREY_TEXT = "#8A80A0"
PROPERTY_ICONS = ["ArrowUp", "ModeKeepSpeed", "ModeOvertake", "Shield"]


def face_button(path, sprite, transform, label, extra=(), raycast=True):
    """A button whose face and given label tint together; `label` is the node of its label."""
    name = path.split("/")[-1]
    return node(name, transform, image(sprite, sliced=True, raycast=raycast),
                {"type": "MultiImageButton", "m_graphics": [f"@{path}", f"@{path}/{label['name']}"]},
                children=[*extra, label])


def label(name="Text", size=56, color=WHITE, transform=None, children=()):
    return node(name, transform or stretch(), text("", size, color), children=children)


def icon_button(path, sprite, transform, icon, icon_size=96):
    return face_button(path, sprite, transform, node("Icon", rect(size=(icon_size, icon_size)), image(icon)))


def coin_part(y=-40):
    return node("CoinPart", rect((1, 1), pivot=(1, 1), pos=(-30, y), size=(330, 110)),
                image("PanelDark", sliced=True, color="#FFFFFFE8"),
                children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(86, 86)), image("Coin")),
                          node("TextValue", rect((0, 0), (1, 1), (0, 0.5), (110, 0), (-126, 0)),
                               text("0", 60, GOLD, "MiddleLeft"))])


def grade_part(pos, size, with_up=False):
    """Grade letter, the power label, the current rating and, right of an arrow, the rating at the caps."""
    children = [
        node("GradeFrame", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(110, 110)), image("RoundFrame")),
        node("TextGrade", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 2), size=(110, 110)), text("", 60, GOLD)),
        node("TextTitle", rect((0, 0.5), pivot=(0, 0.5), pos=(130, 0), size=(170, 80)),
             text("", 46, INK_LIGHT, "MiddleLeft")),
        node("Arrow", rect((1, 0.5), pivot=(1, 0.5), pos=(-190, 0), size=(56, 56)), image("ArrowRight",
                                                                                         color="#C9D3F0B0")),
        node("TextValue", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(180, 90)),
             text("", 56, INK_LIGHT, "MiddleLeft"),
             children=[node("Text", rect((0, 0.5), pivot=(1, 0.5), pos=(-70, 0), size=(200, 100)),
                            text("", 76, GOLD, "MiddleRight"))]),
    ]
    if with_up:
        children.append(node("TextUP", rect((1, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(160, 80)),
                             text("", 50, GREEN, "MiddleLeft")))
    return node("Grade&PerformsPart", rect((0.5, 1), pivot=(0.5, 1), pos=pos, size=size), children=children)


# ---- the car detail ----

def fragments_item():
    bars = node("ProgressBar", rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 52)),
                image("BarBackground", sliced=True),
                children=[node("StateCompound", stretch(size=(-8, -8)), filled("BarFill", "#3DD65AFF")),
                          node("StateRising", stretch(size=(-8, -8)), filled("BarFill", "#FFB000FF")),
                          node("StateNormal", stretch(size=(-8, -8)), filled("BarFill", "#2F9BFFFF", amount=0))])
    progress = node("ProgressPart", rect((0, 0), (1, 1), (0.5, 0.5), (50, 0), (-120, 0)),
                    children=[bars, node("TextValue", stretch(), text("0/0", 40, WHITE))])
    rising = node("StateRising", rect((0, 0.5), pivot=(0, 0.5), pos=(-10, 0), size=(96, 96)),
                  image("ArrowUp", color="#FFD34DFF"), active=False)
    normal = node("StateNormal", rect((0, 0.5), pivot=(0, 0.5), pos=(-10, 0), size=(96, 96)), image("Fragment"))
    return node("FragmentsItem", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(640, 100)),
                children=[progress, rising, normal])


def vehicle_info_part():
    arrows = [icon_button("MiddlePart/VehicleInfoPart/ButtonLeft", "ButtonBlue",
                          rect((0, 0.5), pivot=(0, 0.5), pos=(24, -80), size=(130, 150)), "ArrowLeft", 84),
              icon_button("MiddlePart/VehicleInfoPart/ButtonRight", "ButtonBlue",
                          rect((1, 0.5), pivot=(1, 0.5), pos=(-24, -80), size=(130, 150)), "ArrowRight", 84)]
    show = icon_button("MiddlePart/VehicleInfoPart/CarButton", "ButtonOrange",
                       rect((1, 0), pivot=(1, 0), pos=(-30, 140), size=(140, 130)), "Orbit", 86)
    stars = node("StarPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -232), size=(640, 76)),
                 {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                  "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                  "childForceExpandHeight": False})
    name = node("TextName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(900, 110)),
                text("", 76, WHITE))
    return node("VehicleInfoPart", rect((0, 1), (1, 1), (0.5, 1), (0, -200), (0, 800)),
                children=[name, grade_part((0, -120), (760, 120)), stars, *arrows, show, fragments_item()])


def attribute_row(name, y, icon):
    bar = node("ProgressBar", rect((0, 0.5), pivot=(0, 0.5), pos=(340, -4), size=(340, 34)),
               image("BarBackground", sliced=True),
               children=[node("StateMaxLevel", stretch(size=(-6, -6)), filled("BarFill", "#FFB00099"), active=False),
                         node("StateLoad", stretch(size=(-6, -6)), filled("BarFill", "#4FD2FFFF"))])
    value = node("StateValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(220, 80)),
                 children=[node("TextValue", stretch((-40, 0), (-80, 0)), text("", 48, WHITE, "MiddleRight"),
                                children=[node("Image", rect((1, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(54, 54)),
                                               image("ArrowUp", color="#7CFF5AFF"), active=False)])])
    preview = node("StateMaxValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(220, 80)),
                   children=[node("TextMaxValue", stretch(), text("", 48, GOLD, "MiddleRight"),
                                  children=[node("TextValue", rect((0, 0.5), pivot=(1, 0.5), pos=(40, 0),
                                                                   size=(160, 80)),
                                                 text("", 40, INK_LIGHT, "MiddleRight"))])],
                   active=False)
    return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(940, 96)),
                children=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(64, 64)), image(icon)),
                          node("TextAttribute", rect((0, 0.5), pivot=(0, 0.5), pos=(86, 0), size=(250, 80)),
                               text("", 36, INK_LIGHT, "MiddleLeft", horizontalOverflow="Overflow")),
                          bar, value, preview])


def advise(path_base, size=(560, 120)):
    """A tip bubble above a button: a line of text and a pill with the count still missing."""
    pill = node("Image", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(380, 64)),
                image("PanelRound", sliced=True, color="#FFB000FF"),
                children=[node("Text", stretch(), text("", 32, "#3A2A00FF", horizontalOverflow="Overflow"))])
    tips = node("TextTips", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(size[0], 56)),
                text("", 32, INK_LIGHT, horizontalOverflow="Overflow"), children=[pill])
    return node("AdvisePart", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 14), size=size), children=[tips])


def button_part():
    base = "MiddlePart/AttributePart/ButtonPart/"
    up = face_button(base + "ButtonUp", "ButtonBlue", rect(pos=(-225, -20), size=(410, 150)), label())
    rising = face_button(base + "ButtonRisingStar", "ButtonOrange", rect(pos=(225, -20), size=(410, 150)), label(),
                         extra=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(26, 6), size=(64, 64)),
                                     image("StarFilled"))])
    un_rising = face_button(base + "ButtonUnRisingStar", "ButtonGrey", rect(pos=(225, -20), size=(410, 150)),
                            label(), extra=[advise(base + "ButtonUnRisingStar", (420, 120))])
    get = node("UnLockVehicle", stretch(), children=[
        face_button(base + "UnLockVehicle/ButtonGet", "ButtonGreen", rect(pos=(0, -20), size=(600, 150)), label(size=60))])
    un_get = node("ButtonUnGet", rect(pos=(0, -20), size=(600, 150)), image("ButtonGrey", sliced=True),
                  children=[advise(base + "ButtonUnGet"), label(size=60, color="#E6E6F0")])
    ad_tips = node("AdvisePart", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 14), size=(640, 60)),
                   children=[node("TextTips", stretch(), text("", 38, GOLD))])
    ad = face_button(base + "ButtonAD", "ButtonGreen", rect(pos=(0, -20), size=(600, 150)),
                     label(transform=stretch((40, 0), (-100, 0)), size=56),
                     extra=[node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(34, 4), size=(76, 76)), image("Play")),
                            ad_tips])
    return node("ButtonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 230)),
                children=[up, rising, un_rising, get, un_get, ad])


def attribute_part():
    view_max = face_button("MiddlePart/AttributePart/ButtonViewMax", "PanelDark",
                           rect((1, 1), pivot=(1, 1), pos=(-24, -22), size=(270, 84)),
                           label(transform=stretch((30, 0), (-70, 0)), size=36, color=INK_LIGHT),
                           extra=[node("Image", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(56, 56)),
                                       image("StarFilled", color="#8A8098FF"))])
    view_max["components"].append({"type": "UIEnter"})
    rows = [attribute_row(name, -120 - 104 * i, icon)
            for i, (name, icon) in enumerate(zip(["Accelera", "MaxSpeed", "Nitrogen", "Shield"], PROPERTY_ICONS))]
    title = node("TextTitle", rect((0, 1), pivot=(0, 1), pos=(36, -26), size=(600, 80)),
                 text("", 50, WHITE, "MiddleLeft"))
    return node("AttributePart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(1010, 900)),
                image("PanelDark", sliced=True, color="#FFFFFFF0", raycast=True),
                children=[title, view_max, *rows, button_part()])


def vehicle_info_panel():
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)),
               children=[icon_button("TopPart/ButtonBack", "ButtonBlue",
                                     rect((0, 1), pivot=(0, 1), pos=(30, -30), size=(150, 140)), "ArrowBack"),
                         coin_part()])
    middle = node("MiddlePart", stretch(), children=[vehicle_info_part(), attribute_part()])
    return panel_root("VehicleInfoPanel", animation("VehicleInfoPanel_In"), children=[top, middle])


def image_star():
    """The one star slot of every star row (car detail, new car, trial and video offers): its lit star
    plays "VehicleStar_Ready" on the detail and "VehicleStar_Up" when a star is won."""
    lit = node("ImageStar1", stretch(), image("StarFilled"), animation("VehicleStar_Ready", "VehicleStar_Up"),
               active=False)
    return node("ImageStar", rect(size=(84, 84)), image("StarEmpty"), children=[lit])


def vehicle_show_panel():
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)),
               children=[icon_button("TopPart/ButtonBack", "ButtonBlue",
                                     rect((0, 1), pivot=(0, 1), pos=(30, -30), size=(150, 140)), "ArrowBack")])
    return panel_root("VehicleShowPanel", children=[top])


# ---- the upgrades ----

def upgrade_row(name, icon):
    path = f"MiddlePart/{name}"
    tab = node("button", stretch(), image("White", color="#FFFFFF00", raycast=True),
               {"type": "MultiImageButton", "m_graphics": [f"@{path}/button"]})
    header_y = -60
    state_value = node("StateValue", rect((1, 1), pivot=(1, 0.5), pos=(-30, header_y), size=(300, 80)), children=[
        node("TextValue", stretch((-40, 0), (-80, 0)), text("", 50, WHITE, "MiddleRight", horizontalOverflow="Overflow"),
             children=[node("Image", rect((1, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(54, 54)),
                            image("ArrowUp", color="#7CFF5AFF"), active=False)]),
        node("TextUP", stretch((-80, 0), (-160, 0)), text("", 50, WHITE, "MiddleRight", horizontalOverflow="Overflow"),
             active=False,
             children=[node("TextValue", rect((1, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(170, 70)),
                            text("", 44, GREEN, "MiddleLeft"))])])
    level = node("Textvalue", rect((0, 1), pivot=(0, 0.5), pos=(480, header_y), size=(90, 70)),
                 text("1", 50, GOLD, "MiddleLeft"),
                 children=[node("TextGrade", rect((0, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(90, 70)),
                                text("", 38, INK_LIGHT, "MiddleRight"))])
    bar = node("ProgressBar", rect((0, 1), (1, 1), (0.5, 0.5), (0, -130), (-80, 34)),
               image("BarBackground", sliced=True),
               children=[node("StateUP", stretch(size=(-6, -6)), filled("BarFill", "#7CFF5A99", amount=0)),
                         node("StateLoad", stretch(size=(-6, -6)), filled("BarFill", "#4FD2FFFF"))])
    open_art = node("StateOpen", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(300, 300)),
                    children=[node("Glow", stretch((0, 0), (120, 120)), image("Glow", color="#4FD2FF60")),
                              node("Icon", stretch(), image(icon))], active=False)
    notice = node("AdvisePart", rect(pos=(0, 0), size=(300, 110)), image("PanelRound", sliced=True, color="#FFB000FF"),
                  children=[node("Text", stretch(size=(-24, -12)), text("", 32, "#3A2A00FF"))], active=False)
    return node(name, rect(pos=(0, 0), size=(960, 180.5)), image("PanelDark", sliced=True, color="#FFFFFFF0"),
                animation("UPGradePane_In", "UPGradePane_Out", "UpgradeImagePart"),
                children=[tab,
                          node("ImageLight", stretch(size=(14, 14)), image("PanelRound", sliced=True, color="#4FD2FF55"),
                               active=False),
                          node("Icon", rect((0, 1), pivot=(0, 0.5), pos=(28, header_y), size=(70, 70)), image(icon)),
                          node("TextAttribute", rect((0, 1), pivot=(0, 0.5), pos=(112, header_y), size=(300, 80)),
                               text("", 40, WHITE, "MiddleLeft", horizontalOverflow="Overflow")),
                          level, state_value, bar, open_art, notice])


def upgrade_panel():
    back = icon_button("TopPart/ButtonOptions", "ButtonBlue", rect((0, 1), pivot=(0, 1), pos=(30, -30),
                                                                    size=(150, 140)), "ArrowBack")
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 340)),
               children=[back, coin_part(), grade_part((-40, -190), (700, 120), with_up=True)])
    middle = node("MiddlePart", rect(pos=(0, -40), size=(1000, 1300)),
                  children=[upgrade_row(name, icon) for name, icon in zip(["Accelera", "MaxSpeed", "Nos", "Shields"],
                                                                          PROPERTY_ICONS)])
    price = node("TextValue", rect((1, 0.5), pivot=(0, 0.5), pos=(90, 0), size=(220, 90)),
                 text("", 52, GOLD, "MiddleLeft"),
                 children=[node("Icon", rect((0, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(66, 66)), image("Coin"))])
    up_label = node("Text", rect((0, 0), (1, 1), (0.5, 0.5), (-130, 0), (-260, 0)), text("", 54, WHITE),
                    children=[price])
    up = face_button("BottonPart/ButtonUP", "ButtonGreen", rect(pos=(0, 0), size=(840, 170)), up_label)
    no_coin = face_button("BottonPart/ButtonNoUP", "ButtonGrey", rect(pos=(0, 0), size=(840, 170)), label(),
                          extra=[node("TextValue", rect((1, 0.5), pivot=(1, 0.5), pos=(-40, 0), size=(200, 90)),
                                      text("", 52, GOLD))])
    no_coin["active"] = False
    max_up = node("ButtonMaxUP", rect(pos=(0, 0), size=(840, 170)), image("ButtonGrey", sliced=True),
                  children=[node("Text", stretch(), text("", 50, "#E6E6F0"))], active=False)
    bottom = node("BottonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(900, 220)),
                  children=[up, no_coin, max_up])
    return panel_root("UPGradePanel", animation("UpgradePanel_In"), children=[top, middle, bottom])


# ---- clips ----

CLIPS = [
    clip("VehicleInfoPanel_In", 0.35, [("", "CanvasGroup.alpha", [(0, 0), (0.25, 1)]),
                                       *scale_curves("MiddlePart/AttributePart", [(0, 0.9), (0.2, 1.03), (0.35, 1)])]),
    clip("VehicleStar_Ready", 0.9, [*scale_curves("", [(0, 1), (0.45, 1.25), (0.9, 1)]),
                                    ("", "Graphic.color.a", [(0, 0.35), (0.45, 1), (0.9, 0.35)])], "loop"),
    clip("UpgradePanel_In", 0.3, [("", "CanvasGroup.alpha", [(0, 0), (0.25, 1)]),
                                  *scale_curves("MiddlePart", [(0, 0.94), (0.3, 1)])]),
    clip("UPGradePane_In", 0.3, [*scale_curves("StateOpen", [(0, 0.4), (0.2, 1.08), (0.3, 1)])]),
    clip("UPGradePane_Out", 0.2, [*scale_curves("StateOpen", [(0, 1), (0.2, 0.4)])]),
    clip("UpgradeImagePart", 0.4, [*scale_curves("StateOpen", [(0, 1), (0.15, 1.2), (0.4, 1)]),
                                   ("ImageLight", "Graphic.color.a", [(0, 1), (0.4, 0.33)])]),
]


# The test fixtures that bind these screens get the same trees without sprites, clips or fonts.
FIXTURES = {"progress": ("VehicleInfoPanel", "VehicleShowPanel", "UPGradePanel", "ImageStar"), "race": ("UPGradePanel",),
            "race-nocar": ("UPGradePanel",), "traffic": ("UPGradePanel",)}


def write_fixtures(trees):
    for folder, names in FIXTURES.items():
        fixture = ROOT / "tests" / "data" / folder
        catalog_path = fixture / "catalog.json"
        catalog = read_json(catalog_path)
        for name in names:
            tree, address = trees[name]
            (fixture / address).parent.mkdir(parents=True, exist_ok=True)
            write_json(fixture / address, bare(tree))
            catalog[name] = address
        write_fixture_catalog(catalog_path, catalog)


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    layouts, templates = (vehicle_info_panel(), vehicle_show_panel(), upgrade_panel()), (image_star(),)
    place(assets, catalog, "Layouts", layouts)
    place(assets, catalog, "Templates/Detail", templates)
    write_fixtures({tree["name"]: (tree, catalog[tree["name"]]) for tree in (*layouts, *templates)})
    place_clips(assets, catalog, CLIPS)
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
