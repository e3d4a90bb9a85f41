/*
 * Turns a UTF-8 string into positioned glyph quads in stages that hand over through member
 * buffers. Parse decodes into _codes and strips colour tags into _chars, BreakLines cuts _chars
 * into index ranges in _lines, and Build places those ranges and fills _quads. The measuring
 * methods run the first two stages too, replacing _chars and _lines but not _quads or _shownLines.
 * LineText reads _chars and _lines, so call it after Build and before measuring with the same
 * layout.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float FIT_SLACK = 1e-3f; // canvas units a line may exceed its rect by and still fit
constexpr int WORLD_PIXEL_SIZE = 48;

// A no-break space (U+00A0) is not in this set and so gives no place to break a line.
bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that closes what comes before it and so never begins a line.
bool NoLineStart(char32_t c)
{
    static constexpr std::u32string_view closing = U"，。！？、：；）》」】〕”’…,.!?:;)";
    return closing.find(c) != std::u32string_view::npos;
}

// Opening punctuation that never ends a line.
bool NoLineEnd(char32_t c)
{
    static constexpr std::u32string_view opening = U"（《「【〔“‘(";
    return opening.find(c) != std::u32string_view::npos;
}

bool IsDrawnControl(char32_t c)
{
    return c >= 0x20 || c == '\t';
}

} // namespace

// On success moves `i` past the tag and changes the colour stack. On false both are untouched, and
// Parse draws the '<' as an ordinary character.
bool TextLayout::ParseTag(std::size_t& i)
{
    static constexpr std::u32string_view open = U"<color=#", close = U"</color>";
    const std::u32string_view rest(_codes.data() + i, _codes.size() - i);
    // The bottom white entry is never popped, so _colors.back() stays valid in Parse; a closing
    // tag with nothing open is drawn as text.
    if (rest.starts_with(close) && _colors.size() > 1) {
        _colors.pop_back();
        i += close.size();
        return true;
    }
    if (!rest.starts_with(open))
        return false;
    const std::size_t end = rest.find('>');
    // The opening text holds no '>', so this cannot go below zero. For "<color=#FF0000>" it is 14
    // - 8 = 6; with no '>' it is 0 and the tag is refused.
    const std::size_t digits = end == std::u32string_view::npos ? 0 : end - open.size();
    if (digits != 6 && digits != 8)
        return false;
    std::string html = "#"; // short enough to stay in the string itself
    for (std::size_t k = 0; k < digits; ++k) {
        const char32_t c = rest[open.size() + k];
        // Narrowing alone could turn another character into a hex digit, as U+0141 would become
        // 'A'.
        html += c < 0x80 ? char(c) : '?';
    }
    Color color;
    if (!Color::TryParseHtml(html.c_str(), color))
        return false;
    _colors.push_back(color);
    i += end + 1;
    return true;
}

void TextLayout::Parse(Font& font, std::string_view text, const TextSettings& settings)
{
    _codes.clear();
    _chars.clear();
    _valid = DecodeUtf8(text, _codes);
    // Starting again from one white entry keeps a tag left open in the previous string from
    // colouring this one.
    _colors.assign(1, Color::White());
    for (std::size_t i = 0; i < _codes.size();) {
        if (settings.richText && _codes[i] == '<' && ParseTag(i))
            continue;
        const char32_t c = _codes[i++];
        if (c == '\n') {
            // The newline stays in _chars with no advance because BreakLines looks for it there;
            // EndLine ranges stop before it, so it is never drawn.
            _chars.push_back({c, _colors.back(), {}, 0.0f});
            continue;
        }
        // Other control characters vanish here, so "\r\n" acts as a single '\n'.
        if (!IsDrawnControl(c))
            continue;
        // A tab is measured and drawn as one space but keeps its own code, which LineText gives
        // back.
        const GlyphRef glyph = font.Resolve(c == '\t' ? U' ' : c);
        _chars.push_back({c, _colors.back(), glyph, glyph.advanceEm * settings.fontSize});
    }
}

// Needs i >= 1, as it looks at the character before. The break falls after a run of spaces, not
// inside or before it: in "ab cd" index 3 is allowed and index 2 is not.
bool TextLayout::CanBreakBefore(int i) const
{
    const char32_t previous = _chars[std::size_t(i - 1)].code, c = _chars[std::size_t(i)].code;
    if (IsSpace(c) || NoLineStart(c) || NoLineEnd(previous))
        return false;
    return IsSpace(previous) || IsCjk(previous) || IsCjk(c);
}

// Trailing spaces are trimmed before measuring, so they do not shift centred or right-aligned
// text. An empty range still adds a line of width 0, which keeps the height of a blank line.
void TextLayout::EndLine(int begin, int end)
{
    while (end > begin && IsSpace(_chars[std::size_t(end - 1)].code))
        --end;
    float width = 0;
    for (int k = begin; k < end; ++k)
        width += _chars[std::size_t(k)].advance;
    _lines.push_back({begin, end, width});
}

// Fills each line greedily and goes back to the last allowed break on overflow. An infinite width
// leaves only '\n' as a break. Empty text gives no lines, while "a\n" gives two, the second empty.
void TextLayout::BreakLines(float maxWidth)
{
    _lines.clear();
    const int count = int(_chars.size());
    if (count == 0)
        return;
    int lineStart = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < count; ++i) {
        const Char& ch = _chars[std::size_t(i)];
        if (ch.code == '\n') {
            EndLine(lineStart, i);
            lineStart = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        // Noted before the overflow test, so that a break right before the character that does not
        // fit can be used.
        if (i > lineStart && CanBreakBefore(i))
            lastBreak = i;
        // A line takes at least one character however narrow the rect is, so the loop cannot
        // stall. Spaces may hang over the edge, since EndLine trims them.
        if (i > lineStart && !IsSpace(ch.code) && x + ch.advance > maxWidth + FIT_SLACK) {
            // Back to the last break, or through the word; a closing mark takes the character before it.
            int at = lastBreak > lineStart ? lastBreak : i;
            if (at == i && NoLineStart(ch.code) && i - 1 > lineStart)
                at = i - 1;
            EndLine(lineStart, at);
            lineStart = at;
            lastBreak = -1;
            x = 0;
            // Measures the characters carried to the new line and finds breaks among them. With
            // advances of 10 and a width of 50, "ab cdef" overflows at 'e': "ab" ends, "cd" is
            // carried with x = 20, and 'e' makes it 30.
            for (int k = lineStart; k < i; ++k) {
                x += _chars[std::size_t(k)].advance;
                if (k > lineStart && CanBreakBefore(k))
                    lastBreak = k;
            }
        }
        x += ch.advance;
    }
    EndLine(lineStart, count);
}

// The spacing scales only the steps between lines, not the first line: three lines of height 10 at
// spacing 1.5 take 10 + 2 * 15 = 40.
float TextLayout::BlockHeight(int lines, const TextSettings& settings, const Font& font) const
{
    if (lines <= 0)
        return 0;
    const float lineHeight = settings.fontSize * font.lineHeightEm();
    return lineHeight + float(lines - 1) * lineHeight * settings.lineSpacing;
}

float TextLayout::PreferredWidth(Font& font, std::string_view text, const TextSettings& settings)
{
    Parse(font, text, settings);
    BreakLines(std::numeric_limits<float>::infinity());
    float width = 0;
    for (const Line& line : _lines)
        width = std::max(width, line.width);
    return width;
}

float TextLayout::PreferredHeight(Font& font, std::string_view text, const TextSettings& settings, float width)
{
    Parse(font, text, settings);
    BreakLines(settings.horizontalOverflow == TextOverflow::Overflow ? std::numeric_limits<float>::infinity() : width);
    return BlockHeight(int(_lines.size()), settings, font);
}

void TextLayout::Build(Font& font, std::string_view text, const TextSettings& settings, const Rect& rect)
{
    _quads.clear();
    Parse(font, text, settings);
    BreakLines(settings.horizontalOverflow == TextOverflow::Overflow ? std::numeric_limits<float>::infinity()
                                                                     : rect.width);
    int shown = int(_lines.size());
    // Drops lines from the bottom; none remain when even one is too high.
    if (settings.verticalOverflow != TextOverflow::Overflow)
        while (shown > 0 && BlockHeight(shown, settings, font) > rect.height + FIT_SLACK)
            --shown;
    _shownLines = shown;

    // Relies on the anchor values running left to right in rows of three from the top: 5 is column
    // 2, row 1, so right and middle.
    const int column = int(settings.alignment) % 3, row = int(settings.alignment) / 3;
    const float blockHeight = BlockHeight(shown, settings, font);
    // The upper edge of the block, with y up. A block of 40 centred in a rect of height 100 at y =
    // 0 starts at 70, leaving 30 on both sides.
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;
    const float step = settings.fontSize * font.lineHeightEm() * settings.lineSpacing;
    const int pixelSize =
        std::clamp(int(std::lround(settings.fontSize * settings.pixelsPerUnit)), 1, Font::MAX_PIXEL_SIZE);
    // Taken from the rounded and clamped size, so the text keeps its size in canvas units: 5 units
    // at 1.5 pixels each round to 8 pixels of 0.625 units.
    const float unitsPerPixel = settings.fontSize / float(pixelSize);

    for (int l = 0; l < shown; ++l) {
        const Line& line = _lines[std::size_t(l)];
        // Negative when the line overflows; centred text then sticks out on both sides and
        // right-aligned text on the left.
        const float spare = rect.width - line.width;
        float pen = rect.x + (column == 0 ? 0.0f : column == 1 ? spare * 0.5f : spare);
        const float baseline = top - settings.fontSize * font.ascenderEm() - float(l) * step;
        for (int k = line.begin; k < line.end; ++k) {
            const Char& ch = _chars[std::size_t(k)];
            const GlyphImage& image = font.Image(ch.glyph, pixelSize);
            // A glyph without a page gets no quad, but the pen still moves by its advance.
            if (image.slot.page) {
                TextQuad q;
                q.min = {pen + float(image.left) * unitsPerPixel,
                         baseline + float(image.top - image.height) * unitsPerPixel};
                q.max = {q.min.x + float(image.width) * unitsPerPixel, baseline + float(image.top) * unitsPerPixel};
                q.uvMin = image.slot.uvMin;
                q.uvMax = image.slot.uvMax;
                q.page = image.slot.page;
                q.color = ch.color;
                _quads.push_back(q);
            }
            pen += ch.advance;
        }
    }
    // One run per page, so that a mesh needs one segment for each.
    _pageOrder.clear();
    for (const TextQuad& q : _quads)
        if (std::find(_pageOrder.begin(), _pageOrder.end(), q.page) == _pageOrder.end())
            _pageOrder.push_back(q.page);
    // The sort has to be stable to keep the quads of one page in reading order.
    if (_pageOrder.size() > 1)
        std::stable_sort(_quads.begin(), _quads.end(), [this](const TextQuad& a, const TextQuad& b) {
            return std::find(_pageOrder.begin(), _pageOrder.end(), a.page) <
                   std::find(_pageOrder.begin(), _pageOrder.end(), b.page);
        });
}

std::string TextLayout::LineText(int line) const
{
    std::string out;
    if (line < 0 || line >= _shownLines)
        return out;
    for (int k = _lines[std::size_t(line)].begin; k < _lines[std::size_t(line)].end; ++k)
        AppendUtf8(_chars[std::size_t(k)].code, out);
    return out;
}

void LayoutWorldText(Font& font, const TextMesh& text, TextLayout& layout)
{
    // One em is sized so that a line is one unit high; the rect is the text block itself.
    TextSettings settings;
    settings.fontSize = 1.0f / font.lineHeightEm();
    settings.horizontalOverflow = TextOverflow::Overflow;
    settings.verticalOverflow = TextOverflow::Overflow;
    settings.richText = false;
    // Build multiplies this by fontSize, which cancels the line height and leaves the wanted pixel
    // size.
    settings.pixelsPerUnit = float(text.fontSize > 0 ? text.fontSize : WORLD_PIXEL_SIZE) * font.lineHeightEm();
    // Only the column matters here: the rect is as high as the block, so the three rows give the
    // same top.
    settings.alignment = TextAnchor(int(text.alignment));
    const float width = layout.PreferredWidth(font, text.text, settings);
    const float height = layout.PreferredHeight(font, text.text, settings, width);
    const int column = int(text.anchor) % 3, row = int(text.anchor) / 3;
    // Puts the anchor point at the origin: column 1 starts at -width / 2, row 0 (top) at -height
    // and row 2 (bottom) at 0.
    const Rect block{-width * float(column) * 0.5f, -height * float(2 - row) * 0.5f, width, height};
    layout.Build(font, text.text, settings, block);
}

} // namespace engine
