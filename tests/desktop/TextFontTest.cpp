/*
 * Checks text layout by the quads it returns, with no window or picture involved. The fixture
 * loads the default font before each of its tests, which then lay out short strings around the
 * origin and compare the quads' edges. Coordinates are in line heights with y pointing up. The
 * last test uses a font of its own to see how a failed load behaves.
 */
#include "engine/backend/desktop/TextFont.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

struct Bounds
{
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Starts from an inside-out box, so the first glyph replaces every limit. No glyphs leaves it
// inside out, with minX above maxX.
Bounds Measure(const std::vector<GlyphQuad>& glyphs)
{
    Bounds b;
    for (const GlyphQuad& g : glyphs) {
        b.minX = std::min(b.minX, g.min.x);
        b.minY = std::min(b.minY, g.min.y);
        b.maxX = std::max(b.maxX, g.max.x);
        b.maxY = std::max(b.maxY, g.max.y);
    }
    return b;
}

class TextFontTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test lays out text with
    // an unloaded font.
    void SetUp() override { ASSERT_EQ(font.Load(TextFont::DEFAULT_FONT), ""); }
    TextFont font;
};

TEST_F(TextFontTest, TheAnchorSitsWhereItSays)
{
    struct Row
    {
        TextAnchor anchor;
        int side;     // -1 text left of 0, 0 around it, 1 right of it
        int vertical; // -1 below 0, 0 around it, 1 above it
    };
    const Row rows[] = {{TextAnchor::UpperLeft, 1, -1},  {TextAnchor::MiddleCenter, 0, 0},
                        {TextAnchor::LowerRight, -1, 1}, {TextAnchor::UpperRight, -1, -1},
                        {TextAnchor::LowerLeft, 1, 1},   {TextAnchor::MiddleLeft, 1, 0}};
    for (const Row& row : rows) {
        Bounds b = Measure(font.Layout("Speed 88", row.anchor, TextAlignment::Left));
        SCOPED_TRACE(int(row.anchor));
        const float slack = 0.05f;
        // UpperLeft, for example, is {1, -1}: the text must begin no further left than -0.05 and
        // rise no higher than 0.05. For a centred side, min plus max is twice the middle, so 0.1
        // allows the middle to be 0.05 off, and the vertical 0.5 allows 0.25.
        if (row.side > 0)
            EXPECT_GE(b.minX, -slack);
        else if (row.side < 0)
            EXPECT_LE(b.maxX, slack);
        else
            EXPECT_NEAR(b.minX + b.maxX, 0.0f, 0.1f);
        if (row.vertical < 0)
            EXPECT_LE(b.maxY, slack);
        else if (row.vertical > 0)
            EXPECT_GE(b.minY, -slack);
        else
            EXPECT_NEAR(b.minY + b.maxY, 0.0f, 0.5f);
    }
}

TEST_F(TextFontTest, LinesStackOneLineHeightApartAndSpacesDrawNothing)
{
    std::vector<GlyphQuad> one = font.Layout("A", TextAnchor::UpperLeft, TextAlignment::Left);
    std::vector<GlyphQuad> two = font.Layout("A\nA", TextAnchor::UpperLeft, TextAlignment::Left);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    // Both lines hold the same letter, so its shape cancels out and the difference is the line
    // step alone.
    EXPECT_NEAR(two[0].min.y - two[1].min.y, 1.0f, 1e-4f);
    EXPECT_EQ(font.Layout("a b  c", TextAnchor::UpperLeft, TextAlignment::Left).size(), 3u);
    // Centred lines of different widths share a centre.
    std::vector<GlyphQuad> centred = font.Layout("W\nWWW", TextAnchor::UpperCenter, TextAlignment::Center);
    // Quad 0 is the single W and quads 1 to 3 are the second line, so quad 2 is its middle letter
    // and shares the line's centre.
    ASSERT_EQ(centred.size(), 4u);
    EXPECT_NEAR(centred[0].min.x + centred[0].max.x, centred[2].min.x + centred[2].max.x, 0.05f);
}

TEST(TextFont, AMissingFontIsNamed)
{
    TextFont font;
    std::string error = font.Load("/nonexistent/Font.ttf");
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.loaded());
    EXPECT_TRUE(font.Layout("x", TextAnchor::UpperLeft, TextAlignment::Left).empty());
}

} // namespace
