/*
 * Checks how text is broken into lines, coloured, measured, aligned and turned into glyph quads,
 * for UI rects and for texts in the world. Each build replaces the result held by the layout, and
 * the tests then read its lines or quads. Expected widths and heights are taken from the font
 * itself through small helpers, so most cases hold without fixed numbers for the glyph sizes.
 * Quads cover the glyph images and not the full line box, which is why position checks allow some
 * slack.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test
{
protected:
    // Measures a string without a wrap width. Tests use it to make a rect exactly as wide as a
    // chosen text.
    float Width(const std::string& text, TextSettings s = {}) { return layout.PreferredWidth(*font, text, s); }
    // Height of a single line in layout units; line spacing is left out.
    float LineHeight(const TextSettings& s = {}) const { return s.fontSize * font->lineHeightEm(); }
    // Reads the lines of the latest build, so call it after Build and before the next one.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < layout.lineCount(); ++i)
            lines.push_back(layout.LineText(i));
        return lines;
    }

    // Must be declared before `font`, which is loaded through the running runtime.
    engine::testing::TestRuntime rt;
    std::shared_ptr<Font> font = Font::Default();
    TextLayout layout;
};

TEST_F(TextLayoutTest, LinesBreakWhereTheRulesAllow)
{
    struct Row
    {
        const char* name;
        std::string text;
        // Naming a string instead of a number keeps the break points right if the font's advances
        // change.
        std::string widthOf; // the rect is as wide as this string
        std::vector<std::string> lines;
        int heightLines = 0; // the rect holds this many lines; 0 for plenty
        TextOverflow horizontal = TextOverflow::Wrap;
    };
    // Chinese may break between characters, but closing marks may not start a line. With room for
    // four characters, 确定取消 would fit and leave 。 alone below, so 消 moves down with it. In the
    // comma case that leaves 继 on a line of its own, and 续， fills the next.
    const Row rows[] = {
        {"latin at spaces", "one two three", "one two", {"one two", "three"}},
        {"spaces at a break are dropped", "one   two", "one", {"one", "two"}},
        {"a long word breaks by character", "abcdefgh", "abcd", {"abcd", "efgh"}},
        {"a long word after a short one", "ab cdefghij", "cdefg", {"ab", "cdefg", "hij"}},
        {"cjk between any two characters", "确定取消继续", "确定取消", {"确定取消", "继续"}},
        {"cjk after latin", "OK确定", "OK确", {"OK确", "定"}},
        {"a full stop takes the character before it", "确定取消。", "确定取消", {"确定取", "消。"}},
        {"a comma takes the character before it", "继续，返回", "继续", {"继", "续，", "返回"}},
        {"a question mark takes the character before it", "继续？", "继续", {"继", "续？"}},
        {"an exclamation mark takes the character before it", "返回！", "返回", {"返", "回！"}},
        {"explicit newlines", "ab\ncd\n\nef", "abcdefgh", {"ab", "cd", "", "ef"}},
        {"truncate drops lines that do not fit", "a b c d", "a", {"a", "b"}, 2},
        {"overflow keeps one line", "one two three", "one", {"one two three"}, 0, TextOverflow::Overflow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TextSettings s;
        s.horizontalOverflow = row.horizontal;
        // Half a unit more than the lines need, so rounding can't drop the last one that should
        // fit.
        const float height = row.heightLines > 0 ? LineHeight() * float(row.heightLines) + 0.5f : 10000.0f;
        const float width = Width(row.widthOf);
        layout.Build(*font, row.text, s, {0, 0, width, height});
        EXPECT_EQ(Lines(), row.lines);
    }
}

TEST_F(TextLayoutTest, ColourTagsColourTheirCharactersAndBrokenTagsAreText)
{
    // Tags nest: after the inner blue ends, g returns to the half-transparent green around it and
    // not to the default white. The tags themselves yield no quads, which leaves five for RGBbg.
    layout.Build(*font, "<color=#FF0000>R</color>G<color=#00FF0080>B<color=#0000FF>b</color>g</color>", {},
                 {0, 0, 1000, 100});
    ASSERT_EQ(Lines(), std::vector<std::string>{"RGBbg"});
    std::vector<Color> colours;
    for (const TextQuad& q : layout.quads())
        colours.push_back(q.color);
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], Color(1, 0, 0, 1));
    EXPECT_EQ(colours[1], Color::White());
    EXPECT_NEAR(colours[2].g, 1.0f, 1e-6f);
    // The last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(colours[2].a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(colours[3], Color(0, 0, 1, 1));
    EXPECT_NEAR(colours[4].a, 128.0f / 255.0f, 1e-3f);

    struct Row
    {
        std::string text;
        std::string drawn;
    };
    // In turn: too few digits, digits that aren't hex, a missing closing bracket, an end tag with
    // nothing open, and a tag other than color. Each must appear letter by letter.
    const Row literal[] = {{"<color=#12>x", "<color=#12>x"},
                           {"<color=#GG0000>x", "<color=#GG0000>x"},
                           {"<color=#FF0000x", "<color=#FF0000x"},
                           {"a</color>b", "a</color>b"},
                           {"<b>x</b>", "<b>x</b>"}};
    for (const Row& row : literal) {
        SCOPED_TRACE(row.text);
        layout.Build(*font, row.text, {}, {0, 0, 1000, 100});
        EXPECT_EQ(Lines(), std::vector<std::string>{row.drawn});
    }
    TextSettings plain;
    // With rich text off, even a well-formed tag is drawn as written.
    plain.richText = false;
    layout.Build(*font, "<color=#FF0000>R</color>", plain, {0, 0, 1000, 100});
    EXPECT_EQ(Lines(), std::vector<std::string>{"<color=#FF0000>R</color>"});
}

TEST_F(TextLayoutTest, PreferredSizesMeasureTheText)
{
    TextSettings s;
    s.fontSize = 30;
    const float oneLine = Width("Not enough coins", s);
    // A loose lower bound: sixteen characters at size 30 must take more than five ems, so the
    // equalities below can't pass on a width of zero.
    EXPECT_GT(oneLine, 30.0f * 5);
    EXPECT_FLOAT_EQ(Width("Not enough coins\nOK", s), oneLine); // the widest line
    EXPECT_FLOAT_EQ(Width("Not enough coins   ", s), oneLine);  // trailing spaces take no room
    EXPECT_FLOAT_EQ(Width("", s), 0.0f);
    // Full-width characters are about one em each.
    EXPECT_NEAR(Width("确定", s), 60.0f, 3.0f);

    const float lh = LineHeight(s);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(*font, "Not enough coins", s, 10000), lh);
    // The width has room for "Not enough" only, so "coins" wraps and the text needs two lines.
    EXPECT_FLOAT_EQ(layout.PreferredHeight(*font, "Not enough coins", s, Width("Not enough", s)), 2 * lh);
    s.lineSpacing = 1.5f;
    // Spacing applies between lines and not to the first: three lines at 1.5 take 1 + 2 * 1.5 = 4
    // line heights.
    EXPECT_FLOAT_EQ(layout.PreferredHeight(*font, "a\nb\nc", s, 10000), lh + 2 * 1.5f * lh);
    // Measurement does not depend on the size glyphs are rendered at.
    TextSettings sharp = s;
    // A fractional scale would show up in the width if measuring used glyphs rounded to whole
    // pixels.
    sharp.pixelsPerUnit = 2.37f;
    EXPECT_FLOAT_EQ(Width("Not enough coins", sharp), oneLine);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect)
{
    // Centred on the origin, from -100 to 100 across and -50 to 50 upwards, so a centred text must
    // lie around 0.
    const Rect rect{-100, -50, 200, 100};
    struct Row
    {
        TextAnchor anchor;
        int column, row; // 0 left/top, 1 centre, 2 right/bottom
    };
    const Row rows[] = {{TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},
                        {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::MiddleCenter, 1, 1},
                        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerRight, 2, 2}};
    TextSettings s;
    s.fontSize = 20;
    const float width = Width("OK", s);
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.anchor));
        s.alignment = row.anchor;
        layout.Build(*font, "OK", s, rect);
        ASSERT_EQ(layout.quads().size(), 2u);
        const float left = layout.quads()[0].min.x;
        // Half the free width for each column step: column 0 starts at the left edge, 1 leaves
        // equal room on both sides, and 2 ends the text at the right edge.
        const float expectedLeft = rect.x + (rect.width - width) * 0.5f * float(row.column);
        // The quad starts where the image of the O starts, which can lie a little off the start of
        // the line.
        EXPECT_NEAR(left, expectedLeft, 3.0f);
        // The letters may differ in height, so the block's extent is taken over both quads. y
        // grows upwards, so the top is the larger value.
        const float top = std::max(layout.quads()[0].max.y, layout.quads()[1].max.y);
        const float bottom = std::min(layout.quads()[0].min.y, layout.quads()[1].min.y);
        if (row.row == 0)
            EXPECT_NEAR(top, rect.yMax(), LineHeight(s) * 0.4f);
        else if (row.row == 1)
            EXPECT_NEAR((top + bottom) * 0.5f, 0.0f, LineHeight(s) * 0.2f);
        else
            EXPECT_NEAR(bottom, rect.y, LineHeight(s) * 0.4f);
    }
}

TEST_F(TextLayoutTest, GlyphsAreRenderedAtTheSizeTheyAreShown)
{
    // At a canvas scale of 1080/1080 and of 2, one texel of the page covers one screen pixel.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        TextSettings s;
        s.fontSize = 40;
        s.pixelsPerUnit = scale;
        layout.Build(*font, "W确", s, {0, 0, 500, 100});
        for (const TextQuad& q : layout.quads()) {
            // Quads are in canvas units and the scale turns them into pixels; the uv span times
            // the page width gives the texels behind them. Equal numbers mean the glyph is neither
            // stretched nor shrunk.
            const float screenWidth = (q.max.x - q.min.x) * scale;
            const float texels = (q.uvMax.x - q.uvMin.x) * float(q.page->width());
            EXPECT_NEAR(screenWidth, texels, 1e-3f);
            // A width in whole pixels keeps the texels aligned with the screen.
            EXPECT_NEAR(screenWidth, std::round(screenWidth), 1e-3f);
        }
    }
}

TEST_F(TextLayoutTest, WorldTextsAreLaidOutInLineHeightsAroundTheirAnchor)
{
    SceneObject* o = SceneObject::Create("Speed");
    // A reference to the component on the object, so the loop below can change the anchor and lay
    // out the same text again.
    TextMesh& text = *o->AddComponent<TextMesh>();
    text.text = "Speed 88";
    struct Row
    {
        TextAnchor anchor;
        int side;     // -1 left of 0, 0 around it, 1 right of it
        int vertical; // -1 below 0, 0 around it, 1 above it
    };
    // The anchor names the point of the text that sits on the origin. With UpperLeft there, the
    // text extends right and down, hence 1 and -1.
    const Row rows[] = {{TextAnchor::UpperLeft, 1, -1},  {TextAnchor::MiddleCenter, 0, 0},
                        {TextAnchor::LowerRight, -1, 1}, {TextAnchor::UpperRight, -1, -1},
                        {TextAnchor::LowerLeft, 1, 1},   {TextAnchor::MiddleLeft, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.anchor));
        text.anchor = row.anchor;
        LayoutWorldText(*font, text, layout);
        ASSERT_EQ(layout.quads().size(), 7u); // the space draws nothing
        // Start values far outside the text, so the first quad replaces all four.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const TextQuad& q : layout.quads()) {
            minX = std::min(minX, q.min.x);
            maxX = std::max(maxX, q.max.x);
            minY = std::min(minY, q.min.y);
            maxY = std::max(maxY, q.max.y);
        }
        // A tenth of a line height, as world texts are measured in lines.
        const float slack = 0.1f;
        if (row.side > 0)
            EXPECT_GE(minX, -slack);
        else if (row.side < 0)
            EXPECT_LE(maxX, slack);
        else
            EXPECT_NEAR(minX + maxX, 0.0f, 0.2f);
        if (row.vertical < 0)
            EXPECT_LE(maxY, slack);
        else if (row.vertical > 0)
            EXPECT_GE(minY, -slack - 0.25f); // descenders reach into the line's lower part only
        else
            EXPECT_NEAR(minY + maxY, 0.0f, 0.5f);
        EXPECT_LE(maxY - minY, 1.0f + slack); // one line is one unit high
    }
    // Lines stack one unit apart; centred lines share a centre.
    text.anchor = TextAnchor::UpperCenter;
    // The anchor places the whole block, while the alignment places shorter lines inside it;
    // centring the single W over WWW needs this one.
    text.alignment = TextAlignment::Center;
    text.text = "W\nWWW";
    LayoutWorldText(*font, text, layout);
    ASSERT_EQ(layout.quads().size(), 4u);
    const TextQuad& first = layout.quads()[0];
    // Quad 0 is the upper W and 1 to 3 are the lower line, so 2 is its middle letter.
    const TextQuad& middle = layout.quads()[2];
    // Both quads show the same letter, so their image offsets cancel and the distance between the
    // lines remains.
    EXPECT_NEAR(first.min.y - middle.min.y, 1.0f, 1e-4f);
    // The sum of left and right is twice the centre, so equal sums mean the W stands right above
    // the middle one.
    EXPECT_NEAR(first.min.x + first.max.x, middle.min.x + middle.max.x, 0.05f);
}

} // namespace
