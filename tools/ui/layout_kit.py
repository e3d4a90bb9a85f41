"""Builders shared by the layout generators: rect transforms, images, texts, buttons, panels and clips
on the 1080x1920 reference canvas, and the writers of layouts, clips, test fixtures and the catalogue."""

import argparse
import json
from pathlib import Path

WHITE = "#FFFFFF"
GOLD = "#FFD34D"
INK_LIGHT = "#C9D3F0"
PURPLE = "#A537F9"
BLUE = "#4FD2FF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(pos=(0, 0), size=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, size)


def image(sprite, sliced=False, color=WHITE, raycast=False, **extra):
    c = {"type": "Image", "sprite": f"Sprites/{sprite}", "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def filled(sprite, color, method="Horizontal", origin=0, amount=1.0):
    return image(sprite, color=color, imageType="Filled", fillMethod=method, fillOrigin=origin, fillAmount=amount)


def text(value="", size=48, color=WHITE, align="MiddleCenter", **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    c.update(extra)
    return c


def node(name, transform, *components, children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [transform, *components]
    if children:
        n["children"] = list(children)
    return n


def panel_root(name, *components, children=()):
    return node(name, stretch(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, *components,
                children=children)


def animation(*clips, unscaled=False):
    c = {"type": "Animation", "clips": [f"Anim/{clip}" for clip in clips]}
    if unscaled:
        c["useUnscaledTime"] = True
    return c


def button(path, sprite, transform, label_size=56, label_path="Text", children=()):
    """A button of the layouts: its face and its label (a text, or an icon) tinted together."""
    *holders, leaf = label_path.split("/")
    label = node(leaf, stretch(), text(size=label_size)) if leaf == "Text" else children[0]
    for holder in reversed(holders):
        label = node(holder, stretch(), children=[label])
    kids = [c for c in children if c is not label] + [label]
    return node(path.split("/")[-1], transform, image(sprite, sliced=True, raycast=True),
                {"type": "MultiImageButton", "m_graphics": [f"@{path}", f"@{path}/{label_path}"]}, children=kids)


def blocker():
    return node("UIBlack", stretch(), image("UIBlack", raycast=False))


def clip(name, length, curves, wrap=None):
    c = {"name": name, "length": length}
    if wrap:
        c["wrap"] = wrap
    c["curves"] = [{"path": path, "property": prop, "keys": [list(k) for k in keys]} for path, prop, keys in curves]
    return c


def scale_curves(path, keys):
    return [(path, "localScale.x", keys), (path, "localScale.y", keys)]


def bare(n):
    """The same tree for the race fixtures of the tests, which carry no sprites, clips or fonts: plain
    rects and texts at the same paths."""
    n = json.loads(json.dumps(n))
    for c in n.get("components", []):
        c.pop("sprite", None)
        if c.get("type") == "Animation":
            c["clips"] = []
    n["children"] = [bare(child) for child in n.get("children", [])] or n.pop("children", [])
    if not n["children"]:
        del n["children"]
    return n


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def write_catalog(path, catalog):
    path.write_text(json.dumps(dict(sorted(catalog.items())), indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def read_json(path):
    return json.loads(path.read_text(encoding="utf-8"))


def write_fixture_catalog(path, catalog):
    """A test fixture's catalogue keeps the order its entries came in."""
    path.write_text(json.dumps(catalog, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def assets_folder(doc, root):
    """The assets folder a generator writes into: --assets, by default the repository's."""
    parser = argparse.ArgumentParser(description=doc.split("\n")[0])
    parser.add_argument("--assets", default=str(root / "assets"))
    return Path(parser.parse_args().assets)


def place(folder, catalog, subfolder, trees):
    """Each tree to <subfolder>/<name>.json below `folder`, listed in the catalogue by its name."""
    if trees:
        (folder / subfolder).mkdir(parents=True, exist_ok=True)
    for tree in trees:
        address = f"{subfolder}/{tree['name']}.json"
        write_json(folder / address, tree)
        catalog[tree["name"]] = address


def place_clips(assets, catalog, clips):
    """Each clip to Anim/<name>.json, listed as "Anim/<name>"."""
    for c in clips:
        write_json(assets / "Anim" / f"{c['name']}.json", c)
        catalog[f"Anim/{c['name']}"] = f"Anim/{c['name']}.json"


def write_fixtures(fixtures, strip, layouts, templates=()):
    """The tests' copies of layouts and templates in the fixture folder `fixtures`, each cut down by
    `strip` (bare, or a stricter cut of it)."""
    catalog = read_json(fixtures / "catalog.json")
    place(fixtures, catalog, "Layouts", [strip(t) for t in layouts])
    place(fixtures, catalog, "Templates", [strip(t) for t in templates])
    write_fixture_catalog(fixtures / "catalog.json", catalog)
