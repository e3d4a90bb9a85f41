/*
 * Turns a font file into a glyph atlas and texts into textured quads. Load bakes the atlas and
 * keeps the glyph records and line metrics that Layout later reads; until a Load succeeds, Layout
 * returns no quads. Layout measures all lines first, places the block around the anchor, then
 * walks each line glyph by glyph. It works in baked pixels with y down and converts to line
 * heights with y up as it stores each quad.
 */
#include "engine/backend/desktop/TextFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int CHAR_COUNT = 95;

int GlyphIndex(char c)
{
    auto u = static_cast<unsigned char>(c);
    // 'A' is 65 and gives 33. The test is per byte, so a two-byte UTF-8 character comes out as two
    // question marks.
    return (u >= FIRST_CHAR && u < FIRST_CHAR + CHAR_COUNT) ? u - FIRST_CHAR : '?' - FIRST_CHAR;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    // Starting with one line means an empty text still counts as one line high, and "a\n" as two.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

} // namespace

TextFont::TextFont() = default;
TextFont::~TextFont() = default;

std::string TextFont::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "font '" + path + "' cannot be read (install fonts-dejavu-core)";
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return "font '" + path + "' is not a TrueType font";

    std::vector<unsigned char> atlas(std::size_t(ATLAS_SIZE) * ATLAS_SIZE);
    std::vector<char> baked(sizeof(stbtt_bakedchar) * CHAR_COUNT);
    int rows = stbtt_BakeFontBitmap(data.data(), 0, PIXEL_HEIGHT, atlas.data(), ATLAS_SIZE, ATLAS_SIZE, FIRST_CHAR,
                                    CHAR_COUNT, reinterpret_cast<stbtt_bakedchar*>(baked.data()));
    // The baker returns a positive row count only when every glyph fitted.
    if (rows <= 0)
        return "font '" + path + "' does not fit a " + std::to_string(ATLAS_SIZE) + " pixel atlas";

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&info, PIXEL_HEIGHT);
    _ascent = float(ascent) * scale;
    // The font's descent is normally negative, so subtracting it adds height. The floor of 1 keeps
    // Layout's divisions away from zero.
    _lineHeight = std::max(1.0f, float(ascent - descent + lineGap) * scale);
    // The members change only after every check has passed, so a failed Load leaves an earlier
    // font usable.
    _atlas = std::move(atlas);
    _baked = std::move(baked);
    return {};
}

float TextFont::LineWidth(const std::string& line) const
{
    const auto* glyphs = reinterpret_cast<const stbtt_bakedchar*>(_baked.data());
    float width = 0.0f;
    for (char c : line)
        width += glyphs[GlyphIndex(c)].xadvance;
    return width;
}

std::vector<GlyphQuad> TextFont::Layout(const std::string& text, TextAnchor anchor, TextAlignment alignment) const
{
    std::vector<GlyphQuad> out;
    if (!loaded())
        return out;
    const auto* glyphs = reinterpret_cast<const stbtt_bakedchar*>(_baked.data());
    std::vector<std::string> lines = SplitLines(text);
    float blockWidth = 0.0f;
    for (const std::string& line : lines)
        blockWidth = std::max(blockWidth, LineWidth(line));
    float blockHeight = float(lines.size()) * _lineHeight;

    // This relies on the anchors being numbered row by row from the upper left: 5 gives column 2
    // and row 1, the middle right.
    int column = int(anchor) % 3, row = int(anchor) / 3; // left/centre/right, upper/middle/lower
    float left = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
    float top = row == 0 ? 0.0f : row == 1 ? blockHeight * 0.5f : blockHeight;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // What the line lacks to the width of the widest one; centring shifts it by half of that,
        // right alignment by all of it.
        float spare = blockWidth - LineWidth(lines[i]);
        float x = left + (alignment == TextAlignment::Left     ? 0.0f
                          : alignment == TextAlignment::Center ? spare * 0.5f
                                                               : spare);
        float baseline = float(i) * _lineHeight + _ascent; // pixels down from the block's top
        float y = 0.0f;
        for (char c : lines[i]) {
            stbtt_aligned_quad q;
            // The call also moves x on by the glyph's advance, so it must run for spaces as well,
            // before they are skipped. y stays 0, which makes the quad's heights relative to the
            // baseline.
            stbtt_GetBakedQuad(glyphs, ATLAS_SIZE, ATLAS_SIZE, GlyphIndex(c), &x, &y, &q, 1);
            if (q.x1 <= q.x0 || q.y1 <= q.y0)
                continue; // a space
            GlyphQuad g;
            // y flips here, so the quad's lower edge q.y1 gives the minimum. With top 0, baseline
            // 44, line height 56 and a glyph from -35 to 0, y runs from -44/56 to -9/56.
            g.min = Vector2{q.x0, top - (baseline + q.y1)} / _lineHeight;
            g.max = Vector2{q.x1, top - (baseline + q.y0)} / _lineHeight;
            g.uvMin = {q.s0, q.t0};
            g.uvMax = {q.s1, q.t1};
            out.push_back(g);
        }
    }
    return out;
}

} // namespace engine
