"""Builders shared by the layout generators: rect transforms, images, texts, buttons, panels and clips
on the 1080x1920 reference canvas, and the writers of layouts and the catalogue."""

import json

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
