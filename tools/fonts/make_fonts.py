#!/usr/bin/python3
"""Cuts the two faces the game ships down to what it draws.

assets/Fonts/DejaVuSans.ttf keeps ASCII, Latin-1, general punctuation, arrows and a few symbols;
assets/Fonts/NotoSansSC.otf keeps every character of the shipped text tables (assets/ConfigTable/*.txt)
plus CJK punctuation and full-width digits. Run it by hand after a table gains characters (Debian's
python3 with python3-fonttools, fonts-dejavu-core and fonts-noto-cjk) and commit the output; running
it twice gives the same bytes.
"""

import glob
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
NOTO_SC_NAME = "Noto Sans CJK SC"
OUT_DIR = os.path.join(ROOT, "assets", "Fonts")

LATIN = (
    set(range(0x20, 0x7F))
    | set(range(0xA0, 0x100))
    | set(range(0x2000, 0x2070))  # general punctuation
    | set(range(0x2190, 0x2200))  # arrows
    | {ord(c) for c in "×÷✓✔✗✕★☆♥♪€™°±·•…"}
    | {0xFFFD}
)
CJK_PUNCTUATION = "，。！？：；、“”‘’（）《》…—·「」【】～"
FULL_WIDTH_DIGITS = "".join(chr(c) for c in range(0xFF10, 0xFF1A))


def table_characters():
    chars = set()
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "ConfigTable", "*.txt"))):
        with open(path, encoding="utf-8") as f:
            chars |= {ord(c) for c in f.read() if c >= " "}
    return chars


def pick_sc_face():
    collection = TTCollection(NOTO_CJK, lazy=True)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == NOTO_SC_NAME:
            return index
    sys.exit(f"{NOTO_CJK}: no face named '{NOTO_SC_NAME}'")


def write_subset(source, font_number, codepoints, out_name):
    options = subset.Options()
    options.name_IDs = ["*"]  # keeps the copyright, licence and font names
    options.name_languages = ["*"]
    options.notdef_outline = True  # the box drawn for a character no face has
    options.glyph_names = False
    options.layout_features = ["*"]
    options.recalc_timestamp = False
    font = TTFont(source, fontNumber=font_number, recalcTimestamp=False, lazy=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    out = os.path.join(OUT_DIR, out_name)
    font.save(out, reorderTables=True)
    print(f"{out}: {len(font.getGlyphOrder())} glyphs, {os.path.getsize(out)} bytes")


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    write_subset(DEJAVU, -1, sorted(LATIN), "DejaVuSans.ttf")
    cjk = table_characters() | {ord(c) for c in CJK_PUNCTUATION + FULL_WIDTH_DIGITS}
    cjk = {c for c in cjk if c not in LATIN or c >= 0x2E80}
    write_subset(NOTO_CJK, pick_sc_face(), sorted(cjk), "NotoSansSC.otf")


if __name__ == "__main__":
    main()
