#!/usr/bin/env python3
"""Writes the result screens into assets/: the layouts ResuitPopup, FailPanel, SettlementPanel,
EndlessSettlementPanel and GetDebrisPopup, the coin and car card templates they fill, and their clips,
on the 1080x1920 reference canvas; bare copies of the layouts and cards go to the progress tests'
fixture folder. Deterministic; run `python3 tools/ui/make_results_layouts.py` and commit the output."""

import argparse
import json
from pathlib import Path

from layout_kit import (BLUE, GOLD, INK_LIGHT, WHITE, animation, bare, button, clip, filled, image, node, panel_root,
                        rect, scale_curves, stretch, text, write_catalog, write_json)

ROOT = Path(__file__).resolve().parents[2]
FIXTURES = ROOT / "tests" / "data" / "progress"

BACKDROP = "#0B1530F0"
PANEL = "#FFFFFFF0"
GREY = "#989698"
GREEN = "#3DC85A"


def backdrop():
    """The dimmed race behind a result screen; it catches the taps meant for the race."""
    return node("UIBlack", stretch(), image("White", color=BACKDROP, raycast=True))


def title(name, value_size=104, color=GOLD, pos=(0, 0), size=(960, 140)):
    return node(name, rect(pos=pos, size=size), text("", value_size, color, verticalOverflow="Overflow"))


def stars_row(y):
    """One large star over the win title: a decoration that claims no count, since the stars earned
    are the goal rows' flags."""
    return node("Stars", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(520, 170)), children=[
        node("Star", rect(pos=(0, 0), size=(170, 170)), image("StarFilled"))])


def result_top(win_title_color=GOLD, stars=True):
    """TopPart/ResultInfoPart: the title and the score line."""
    score_value = node("Textvalue", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(700, 110)),
                       text("0", 92, WHITE, verticalOverflow="Overflow"))
    score = node("ScorePart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -330), size=(800, 80)),
                 children=[node("TextStatistics", stretch(), text("", 50, INK_LIGHT), children=[score_value])])
    result = node("ResultPart2", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(960, 140)),
                  children=[title("TextTiele", 110, win_title_color, size=(960, 140))])
    kids = ([stars_row(-20)] if stars else []) + [result, score]
    return node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, -60), (0, 560)),
                children=[node("ResultInfoPart", stretch(), children=kids)])


def settle_target(name, y):
    """A goal row of the settlement: its text, the flag earned and a thin rule under it."""
    flag = node("ImageFlag", rect((0, 0.5), pivot=(1, 0.5), pos=(-18, 0), size=(84, 84)), image("StarEmpty"),
                children=[node("ImageFlagHight", stretch(), image("StarFilled"), active=False)])
    rule = node("BottomPart", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 4)), image("White", color="#4FD2FF55"))
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, y), (-40, 104)), children=[
        node("Text", stretch((60, 0), (-150, 0)), text("", 44, WHITE, "MiddleLeft"), children=[flag]), rule])


def fail_target(name, y):
    return node(name, rect((0, 1), (1, 1), (0.5, 1), (0, y), (-40, 96)), children=[
        node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(64, 64)), image("Close", color="#FF5A5F")),
        node("Text", stretch((60, 0), (-130, 0)), text("", 44, GREY, "MiddleLeft"))], active=False)


def target_list(rows):
    return node("TargetInfoPart", rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -30), (900, 330)),
                children=[node("TargetList", stretch(), children=rows)])


def card_list():
    """RewardPart/VehicleCardList: a centred row of cards, spaced so that their captions do not meet."""
    content = node("Content", stretch(),
                   {"type": "HorizontalLayoutGroup", "spacing": 80, "childAlignment": "MiddleCenter",
                    "childControlWidth": False, "childControlHeight": False,
                    "childForceExpandWidth": False, "childForceExpandHeight": False})
    view = node("Scroll View", stretch(), children=[node("Viewport", stretch(), children=[content])])
    return node("VehicleCardList", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -80), size=(900, 320)), children=[view])


def reward_part(y):
    return node("RewardPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(900, 420)), children=[
        node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(900, 70)), text("", 50, GOLD)),
        card_list()])


def chest_part():
    bar = node("ProgressBar", rect((0, 0.5), pivot=(0, 0.5), pos=(0, -30), size=(560, 46)),
               image("BarBackground", sliced=True, color="#26345C"),
               children=[node("StateLoad", stretch(), filled("BarFill", BLUE, amount=0)),
                         node("StateMAX", stretch(), filled("BarFill", GOLD, amount=1), active=False)])
    value = node("StateValue", rect((1, 0.5), pivot=(1, 0.5), pos=(0, -30), size=(170, 70)),
                 children=[node("TextValue", stretch(), text("0/0", 48, WHITE, "MiddleRight"))])
    bottom = node("BottomPart", rect((0, 0), (1, 1), (0.5, 0.5), (90, 0), (-220, -20)), children=[
        node("TextTip", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 70)), text("", 34, INK_LIGHT, "MiddleLeft")),
        bar, value])
    return node("ChestProgressPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 190)),
                image("PanelDark", sliced=True, color="#1B2A50FF"),
                children=[node("Chest", rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(150, 150)),
                               image("ChestClosed")), bottom], active=False)


def next_button(label_size=64, color="ButtonGreen"):
    btn = button("BottonPart/ButtonNext", color, rect(size=(560, 170)), label_size)
    return node("BottonPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(900, 200)), children=[btn])


# ---- the screens ----

def resuit_popup():
    texts = [node(f"Text{i}", stretch(), text("", 96 if i == 1 else 96, [GOLD, "#FFFFFF00", "#FFFFFF00"][i - 1]))
             for i in (1, 2, 3)]
    band = node("StateEnd", rect(pos=(0, 200), size=(1080, 260)), image("White", color="#0B1530D8"),
                children=[node("TextPart", stretch(), children=texts)], active=False)
    return panel_root("ResuitPopup", animation("ResuitPopup_In"),
                      children=[node("StatePart", stretch(), children=[band])])


def fail_panel():
    top = node("TopPart", rect((0, 1), (1, 1), (0.5, 1), (0, -60), (0, 420)), children=[
        node("SummaryPart", stretch(), children=[
            node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(190, 190)),
                 image("Close", color="#FF5A5F")),
            node("InfoPart2", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -220), size=(960, 150)),
                 children=[title("TextTiele", 104, "#FF8F6B", size=(960, 150))])])])
    rows = [fail_target(f"Target{i}", -10 - 105 * (i - 1)) for i in (1, 2, 3)]
    targets = node("TargetInfoPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 330)),
                   children=[node("TargetList", stretch(), children=rows)])
    help_part = node("HelpPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 420)),
                     image("PanelDark", sliced=True, color="#1B2A50FF"), children=[
                         node("TextHelp", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(840, 80)),
                              text("", 56, GOLD)),
                         node("TextSpecific", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(820, 130)),
                              text("", 40, INK_LIGHT)),
                         button("MiddlePart/HelpPart/ButtonUp", "ButtonOrange",
                                rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(440, 140)), 56)])
    middle = node("MiddlePart", rect(pos=(0, -80), size=(960, 900)), image("PanelDark", sliced=True, color=PANEL),
                  children=[targets, help_part])
    return panel_root("FailPanel", animation("FailPanel_In"),
                      children=[backdrop(), top, middle, next_button(label_size=60, color="ButtonBlue")])


def settlement_panel():
    rows = [settle_target(f"Target{i}", -10 - 110 * (i - 1)) for i in (1, 2, 3)]
    result = node("ResultPart", stretch(), children=[target_list(rows), reward_part(-370), chest_part()])
    middle = node("MiddlePart", rect(pos=(0, -110), size=(960, 1020)), image("PanelDark", sliced=True, color=PANEL),
                  children=[result])
    return panel_root("SettlementPanel", animation("SettlementPanel_In"),
                      children=[backdrop(), result_top(), middle, next_button()])


def endless_settlement_panel():
    report = node("ReportPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(900, 280)), children=[
        node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(110, 110)), image("ModeEndless")),
        node("TextTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(900, 70)), text("", 50, INK_LIGHT)),
        node("TextReport", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -180), size=(900, 110)),
             text("0m", 100, WHITE, verticalOverflow="Overflow"))])
    result = node("ResultPart", stretch(), children=[report, reward_part(-380)])
    middle = node("MiddlePart", rect(pos=(0, -60), size=(960, 860)), image("PanelDark", sliced=True, color=PANEL),
                  children=[result])
    panel = panel_root("EndlessSettlementPanel", animation("EndlessSettlementPanel_In"),
                       children=[backdrop(), result_top(BLUE, stars=False), middle, next_button()])
    panel["children"][-1]["children"][0]["active"] = False
    return panel


def debris_popup():
    bar = node("ProgressBar", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(600, 56)),
               image("BarBackground", sliced=True, color="#26345C"),
               children=[node("StateNormal", stretch(), filled("BarFill", BLUE, amount=0)),
                         node("StateRising", stretch(), filled("BarFill", GREEN, amount=1), active=False),
                         node("StateUp", stretch(), filled("BarFill", GOLD, amount=1), active=False)])
    progress = node("ProgressPart", stretch(), children=[
        bar, node("TextValue", rect(pos=(0, 0), size=(600, 56)), text("0/0", 44, WHITE))])
    fragments = node("FragmentsItem", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(700, 120)), children=[
        node("StateNormal", stretch(), image("PanelRound", sliced=True, color="#1B2A50FF")),
        node("StateRising", stretch(), image("PanelRound", sliced=True, color="#2E7D46FF"), active=False),
        progress])
    card = vehicle_card("VehicleCardItem_S", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -80), size=(300, 400)))
    prompt = node("PromptPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -660), size=(800, 90)),
                  children=[node("TextPrompt", stretch(), text("", 50, GOLD))])
    debris = node("DebrisPart", stretch(), children=[card, fragments, prompt])
    middle = node("MiddlePart", rect(pos=(0, 120), size=(900, 800)), image("PanelDark", sliced=True, color=PANEL),
                  children=[debris])
    nxt = button("ButtonNext", "ButtonGreen", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -420), size=(500, 160)), 60)
    return panel_root("GetDebrisPopup", animation("GetDebrisPopup_In", "GetDebrisPopup_Out"),
                      children=[backdrop(), middle, nxt])


# ---- the cards ----

def card_name_and_count(count_color=WHITE):
    return [node("StateName", rect((0, 0), (1, 0), (0.5, 0), (0, 12), (-20, 60)),
                 children=[node("Text", stretch(), text("", 28, WHITE))]),
            node("StateNumber", rect((1, 1), pivot=(1, 1), pos=(-10, -10), size=(150, 60)),
                 children=[node("Textvalue", stretch(), text("", 44, count_color, "MiddleRight"))])]


def coin_card():
    fields = {"type": "UiCoinItem", "_textName": "@StateName/Text:Text", "_textRewardNum": "@StateNumber/Textvalue:Text",
              "_textTag": "@TagsPart/TextTags:Text", "_rewardNum": "@StateNumber",
              "_tagsPart": "@TagsPart"}
    return node("GoldCardItem", rect(size=(240, 300)), image("PanelRound", sliced=True, color="#24407AFF"), fields,
                children=[node("Icon", rect(pos=(0, 20), size=(150, 150)), image("Coin")),
                          *card_name_and_count(GOLD),
                          node("TagsPart", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, 0), size=(200, 56)),
                               image("PanelRound", sliced=True, color="#FF8F1FFF"),
                               children=[node("TextTags", stretch(), text("", 30, WHITE))], active=False)])


def vehicle_card(name="VehicleCardItem_S", transform=None):
    """A car card; its component finds its parts by their paths under the card."""
    content = node("ContentPart", stretch(), image("PanelRound", sliced=True, color="#5A3FA0FF"), children=[
        node("Vehicle", rect(pos=(0, 20), size=(210, 130)), image("CarSports")),
        node("StateGet", stretch(), image("White", color="#00000099"),
             children=[node("TextTitle", stretch(), text("", 34, GOLD))], active=False)])
    click = node("ClickRange", stretch(), image("White", color="#FFFFFF00", raycast=True),
                 {"type": "MultiImageButton", "m_graphics": []}, active=False)
    prompt = node("PromptPart", rect((0.5, 1), pivot=(0.5, 0), pos=(0, 4), size=(260, 56)),
                  image("PanelRound", sliced=True, color=GREEN), animation("SettlementPrompt_Standby"),
                  children=[node("TextPrompt", stretch(), text("", 26, WHITE))], active=False)
    selected = node("StateSelected", rect((0, 1), pivot=(0, 1), pos=(8, -8), size=(60, 60)), image("Tick"),
                    active=False)
    return node(name, transform or rect(size=(240, 300)), {"type": "UiOwnVehicleItem"},
                children=[content, *card_name_and_count(), selected, prompt, click])


# ---- clips ----

def panel_in(name, length, part):
    return clip(name, length, [("", "CanvasGroup.alpha", [(0, 0), (0.25, 1)]),
                               *scale_curves(part, [(0, 0.85), (0.3, 1.04), (0.45, 1)])])


CLIPS = [
    clip("ResuitPopup_In", 0.4, [("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)]),
                                 *scale_curves("StatePart", [(0, 1.6), (0.25, 0.95), (0.4, 1)])]),
    panel_in("FailPanel_In", 0.5, "MiddlePart"),
    # The settlement's second and third goal rows are revealed at 0.58 and 0.83 of this clip.
    clip("SettlementPanel_In", 1.2, [("", "CanvasGroup.alpha", [(0, 0), (0.25, 1)]),
                                     *scale_curves("MiddlePart", [(0, 0.85), (0.3, 1.04), (0.45, 1)]),
                                     *scale_curves("TopPart/ResultInfoPart/Stars", [(0, 0), (0.5, 0), (0.8, 1.2),
                                                                                    (1.0, 1)])]),
    panel_in("EndlessSettlementPanel_In", 0.5, "MiddlePart"),
    clip("GetDebrisPopup_In", 0.35, [("", "CanvasGroup.alpha", [(0, 0), (0.2, 1)]),
                                     *scale_curves("MiddlePart", [(0, 0.7), (0.25, 1.05), (0.35, 1)])]),
    clip("GetDebrisPopup_Out", 0.2, [*scale_curves("MiddlePart", [(0, 1), (0.2, 0.8)])]),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--assets", default=str(ROOT / "assets"))
    assets = Path(parser.parse_args().assets)
    catalog = json.loads((assets / "catalog.json").read_text(encoding="utf-8"))
    fixture_catalog = json.loads((FIXTURES / "catalog.json").read_text(encoding="utf-8"))
    layouts = (resuit_popup(), fail_panel(), settlement_panel(), endless_settlement_panel(), debris_popup())
    (FIXTURES / "Templates" / "Results").mkdir(parents=True, exist_ok=True)
    for layout in layouts:
        write_json(assets / "Layouts" / f"{layout['name']}.json", layout)
        catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
        write_json(FIXTURES / "Layouts" / f"{layout['name']}.json", bare(layout))
        fixture_catalog[layout["name"]] = f"Layouts/{layout['name']}.json"
    # The game's card templates are the vehicle selection's; the fixtures keep these plain ones.
    for template in (coin_card(), vehicle_card()):
        write_json(FIXTURES / "Templates" / "Results" / f"{template['name']}.json", bare(template))
        fixture_catalog[template["name"]] = f"Templates/Results/{template['name']}.json"
    # The tests' stand-in for the chest room the settlement loads before the chest screen.
    write_json(FIXTURES / "Templates" / "Results" / "BoxRoom.json", {"name": "BoxRoom"})
    fixture_catalog["BoxRoom"] = "Templates/Results/BoxRoom.json"
    (FIXTURES / "catalog.json").write_text(json.dumps(fixture_catalog, indent=2, ensure_ascii=False) + "\n",
                                           encoding="utf-8")
    for c in CLIPS:
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
