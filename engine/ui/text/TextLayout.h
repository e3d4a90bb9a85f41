#pragma once
// Lays a UTF-8 string out in a rect: colour tags, line breaks (at spaces for Latin, between any two
// CJK characters, at '\n', never putting ，。！？ first on a line), alignment, wrapping and
// truncation, and gives glyph quads in the rect's space. Advances come from the faces' outlines, not
// from rendered pixels, so what is measured is the same headless and in the window; glyphs are
// rendered at the pixel size they are shown at, so they stay sharp at any canvas scale. Its buffers
// keep their capacity, so laying the same text out again allocates nothing.

#include "engine/assets/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/Font.h"

#include <string_view>
#include <vector>

namespace engine {

// Horizontally Wrap breaks lines at the rect's width (Truncate counts as Wrap); vertically
// Truncate drops the lines that do not wholly fit the rect's height (Wrap counts as Truncate);
// Overflow lets the text run past the rect either way.
enum class TextOverflow
{
    Wrap,
    Truncate,
    Overflow
};

template <> struct EnumNames<TextOverflow>
{
    static constexpr std::pair<TextOverflow, std::string_view> values[] = {
        {TextOverflow::Wrap, "Wrap"}, {TextOverflow::Truncate, "Truncate"}, {TextOverflow::Overflow, "Overflow"}};
};

struct TextSettings
{
    float fontSize = 14; // canvas units, one em
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    TextOverflow verticalOverflow = TextOverflow::Truncate;
    float lineSpacing = 1;   // times the font's line height, between baselines
    bool richText = true;    // <color=#RRGGBB[AA]> ... </color>
    float pixelsPerUnit = 1; // screen pixels per canvas unit, for the size glyphs are rendered at

    bool operator==(const TextSettings&) const = default;
};

// One glyph as laid out: corners in the rect's space, corners on its page (v up), and the colour of
// its tags (white outside any).
struct TextQuad
{
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    const Texture2D* page = nullptr;
    Color color = Color::White();
};

class TextLayout
{
public:
    // Lays `text` out in `rect`; quads() are then grouped by page, pages in order of first use.
    void Build(Font& font, std::string_view text, const TextSettings& settings, const Rect& rect);
    const std::vector<TextQuad>& quads() const { return _quads; }
    // Lines of the last Build that were kept.
    int lineCount() const { return _shownLines; }
    // The characters of a kept line as UTF-8, tags left out (for tests and UI dumps).
    std::string LineText(int line) const;
    // False when the last string laid out or measured had broken UTF-8 (drawn as U+FFFD).
    bool validUtf8() const { return _valid; }

    // The widest line when only '\n' breaks lines.
    float PreferredWidth(Font& font, std::string_view text, const TextSettings& settings);
    // The height of every line when wrapped at `width` (as the settings wrap).
    float PreferredHeight(Font& font, std::string_view text, const TextSettings& settings, float width);

private:
    struct Char
    {
        char32_t code;
        Color color;
        GlyphRef glyph;
        float advance;
    };
    struct Line
    {
        int begin, end; // trailing spaces left out
        float width;
    };

    void Parse(Font& font, std::string_view text, const TextSettings& settings);
    bool ParseTag(std::size_t& i);
    void BreakLines(float maxWidth);
    bool CanBreakBefore(int i) const;
    void EndLine(int begin, int end);
    float BlockHeight(int lines, const TextSettings& settings, const Font& font) const;

    std::vector<char32_t> _codes;
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<Color> _colors;
    std::vector<TextQuad> _quads;
    std::vector<const Texture2D*> _pageOrder;
    int _shownLines = 0;
    bool _valid = true;
};

// A world text (TextMesh) laid out in line heights: x right, y up, the text's anchor at 0, 0, lines
// aligned by its alignment; glyphs rendered at its fontSize in pixels (48 when 0). Into `layout`.
void LayoutWorldText(Font& font, const TextMesh& text, TextLayout& layout);

} // namespace engine
