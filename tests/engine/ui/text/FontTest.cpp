/*
 * Checks how the default font picks a face and a glyph for a character, what it reports when none
 * exists, and how rendered glyphs share texture pages. Most tests go through a text layout,
 * because building one is what resolves characters and yields quads pointing into the font's
 * pages. Warnings and errors are read from the log captured by the test runtime. The last two
 * tests make their own runtime, since they look at files that can't be loaded.
 */
#include "engine/ui/text/Font.h"

#include "engine/assets/AssetManager.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

class FontTest : public ::testing::Test
{
protected:
    // Has to come before `font`: the default font is loaded from the runtime's assets folder, and
    // members are initialised in this order.
    engine::testing::TestRuntime rt;
    std::shared_ptr<Font> font = Font::Default();
    TextLayout layout;
};

TEST_F(FontTest, ChineseComesFromTheCjkFace)
{
    // Later checks refer to faces by index: 0 is the Latin face and 1 is the one that Chinese
    // falls back to.
    ASSERT_EQ(font->faceCount(), 2);
    EXPECT_NE(font->face(0).familyName().find("DejaVu"), std::string::npos);
    EXPECT_NE(font->face(1).familyName().find("Noto Sans CJK SC"), std::string::npos) << font->face(1).familyName();
    for (char32_t c : std::u32string(U"确定")) {
        GlyphRef ref = font->Resolve(c);
        EXPECT_EQ(ref.face, 1);
        EXPECT_NE(ref.glyph, 0u);
        EXPECT_GT(ref.advanceEm, 0.9f); // full width
    }
    EXPECT_EQ(font->Resolve(U'O').face, 0);

    layout.Build(*font, "确定", {}, {0, 0, 200, 50});
    ASSERT_EQ(layout.quads().size(), 2u);
    for (const TextQuad& q : layout.quads()) {
        ASSERT_NE(q.page, nullptr);
        EXPECT_EQ(q.page->format(), TextureFormat::Alpha8);
        EXPECT_GT(q.max.x - q.min.x, 5.0f);
    }
    // A character without a glyph logs a warning, so a count of zero confirms that none was
    // missing.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 0u);
}

TEST_F(FontTest, AMissingCharacterIsDrawnAsABoxAndReportedOnce)
{
    // \U takes exactly eight hex digits, so the b after it is a letter of its own and the text has
    // four characters.
    const std::string text = "a\U0001F600b\U0001F600";
    layout.Build(*font, text, {}, {0, 0, 400, 50});
    // The missing character is met four times, twice in each build, yet may be logged once only.
    layout.Build(*font, text, {}, {0, 0, 400, 50});
    EXPECT_EQ(layout.quads().size(), 4u); // the boxes are drawn
    GlyphRef missing = font->Resolve(0x1F600);
    // Glyph 0 of the first face is the box that stands in for a missing character.
    EXPECT_EQ(missing.face, 0);
    EXPECT_EQ(missing.glyph, 0u);
    std::size_t reports = 0;
    // The comparison adds 1 for a message naming the character and 0 for others.
    for (const LogEntry& e : rt.log().Captured())
        reports += e.message.find("U+1F600") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(rt.log().Contains("U+1F600", LogLevel::Warning));
}

TEST_F(FontTest, EveryCharacterOfTheLanguageTableHasAGlyph)
{
    const std::string path = rt.runtime().assets().AssetsDir() + "/ConfigTable/Language.txt";
    // Binary mode hands the decoder the bytes exactly as stored.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<char32_t> codes;
    ASSERT_TRUE(DecodeUtf8(bytes.str(), codes)) << path << " is not valid UTF-8";
    std::string missing;
    // Control characters such as line breaks and tabs are skipped because they need no glyph, and
    // a name already in the list isn't added again.
    for (char32_t c : codes)
        if (c >= 0x20 && !font->Has(c) && missing.find(CodePointName(c)) == std::string::npos)
            missing += CodePointName(c) + " ";
    EXPECT_EQ(missing, "") << "run tools/fonts/make_fonts.py after adding text to the tables";
}

TEST_F(FontTest, GlyphsFillPagesWithoutOverlapping)
{
    // Many sizes of the same glyphs: every image gets its own place on a page.
    std::vector<std::pair<const Texture2D*, Vector2>> corners;
    // 29 sizes of two characters give 58 images to place.
    for (int px = 8; px <= 120; px += 4) {
        TextSettings s;
        s.fontSize = float(px);
        layout.Build(*font, "W确", s, {0, 0, 1000, 1000});
        for (const TextQuad& q : layout.quads())
            for (const auto& [page, uv] : corners) {
                // Compares the new quads with the centres kept from earlier sizes. The bounds are
                // strict, so images may touch, and the page must match because equal coordinates
                // on two pages don't collide.
                const bool inside = uv.x > q.uvMin.x && uv.x < q.uvMax.x && uv.y > q.uvMin.y && uv.y < q.uvMax.y;
                EXPECT_FALSE(page == q.page && inside);
            }
        // Runs after the check above, otherwise each quad would find its own centre inside itself.
        // Despite the name, `corners` holds centres.
        for (const TextQuad& q : layout.quads())
            corners.push_back({q.page, {(q.uvMin.x + q.uvMax.x) * 0.5f, (q.uvMin.y + q.uvMax.y) * 0.5f}});
    }
    EXPECT_GE(font->pages().size(), 1u);
}

TEST(Font, AMissingFaceFileIsNamed)
{
    engine::testing::TestRuntime rt;
    std::string error;
    EXPECT_EQ(Font::Load({"/nonexistent/Face.ttf"}, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Face.ttf"), std::string::npos) << error;

    // Loading by name never leaves the caller without a font: the failure is logged as an error
    // and the default font is returned.
    std::shared_ptr<Font> named = Font::Named("NoSuchFace.ttf");
    EXPECT_EQ(named, Font::Default()); // falls back
    EXPECT_TRUE(rt.log().Contains("NoSuchFace.ttf", LogLevel::Error));
}

TEST(Font, AnAssetsFolderWithoutFontsIsNamedAndDrawsNothing)
{
    engine::testing::TestRuntimeOptions options;
    // The folder must be set before the runtime is built, which is why this test doesn't use the
    // fixture.
    options.assetsDir = "/nonexistent/assets";
    engine::testing::TestRuntime rt(options);
    std::shared_ptr<Font> font = Font::Default();
    // The default font still exists here but has no faces, so a layout can be built with it and
    // simply yields no quads.
    EXPECT_EQ(font->faceCount(), 0);
    EXPECT_TRUE(rt.log().Contains("/nonexistent/assets/Fonts/DejaVuSans.ttf", LogLevel::Error));
    TextLayout layout;
    layout.Build(*font, "OK", {}, {0, 0, 100, 100});
    EXPECT_TRUE(layout.quads().empty());
}

} // namespace
