#!/usr/bin/env python3
"""Writes the developer level-test screen into assets/: the layout LevelTestPanel, one item for each
level of the first chapter, on the 1080x1920 reference canvas. Deterministic; run
`python3 tools/ui/make_devtools_layouts.py` and commit the output."""

from pathlib import Path

from layout_kit import (GOLD, INK_LIGHT, WHITE, assets_folder, button, image, node, panel_root, place, read_json, rect,
                        stretch, text, write_catalog)

ROOT = Path(__file__).resolve().parents[2]
ITEMS = 6  # the levels of "LevelChapter1"


def level_item(index):
    path = f"Scroll View/Viewport/MiddlePart/LevelItem{index}"
    row, column = divmod(index - 1, 3)
    item = button(path, "ButtonBlue", rect((0.5, 1), pivot=(0.5, 1), pos=(-300 + 300 * column, -40 - 300 * row),
                                            size=(260, 260)), label_size=96)
    item["components"].append({"type": "LevelTest", "levelid": index, "_btnTest": f"@{path}"})
    item["children"][-1]["components"][1]["text"] = str(index)
    return item


def level_test_panel():
    top = node("TopPart", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -80), size=(960, 260)),
               image("PanelDark", sliced=True),
               children=[node("TextName", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(900, 90)),
                              text("Level test", 72, GOLD)),
                         node("TextRegion", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(900, 80)),
                              text("Chapter 1", 52, INK_LIGHT),
                              children=[node("FlagPart", rect((1, 0.5), pivot=(1, 0.5), size=(200, 80)),
                                             children=[node("TextValue", stretch(), text("1-6", 52, WHITE))])])])
    middle = node("MiddlePart", stretch(), children=[level_item(i) for i in range(1, ITEMS + 1)])
    scroll = node("Scroll View", rect((0.5, 0.5), pos=(0, 40), size=(960, 1100)),
                  image("PanelDark", sliced=True, color="#FFFFFFC0"),
                  children=[node("Viewport", stretch(), {"type": "RectMask2D"}, children=[middle])])
    back = button("BottomPart/ButtonBack", "ButtonOrange", rect((0.5, 0.5), size=(420, 150)))
    back["children"][-1]["components"][1]["text"] = "Back"
    bottom = node("BottomPart", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(960, 200)), children=[back])
    return panel_root("LevelTestPanel", image("UIBlack", color="#0B1230F0", raycast=True),
                      children=[top, scroll, bottom])


def main():
    assets = assets_folder(__doc__, ROOT)
    catalog = read_json(assets / "catalog.json")
    place(assets, catalog, "Layouts", (level_test_panel(),))
    write_catalog(assets / "catalog.json", catalog)


if __name__ == "__main__":
    main()
