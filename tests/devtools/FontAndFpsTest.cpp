// The frame-rate overlay and the bitmap-font importer: the counted rate and its label, the character
// table read from a description, what a description may not hold, and UI text drawn with the table.

#include "devtools/CustomFontImportor.h"
#include "devtools/DrawFps.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DebugGui.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Cuts the path of this source file at its last "/tests/" and appends the fixture folder:
// /work/game/tests/devtools/X.cpp gives /work/game/tests/data/fonts. The compiler must therefore
// be given a path with forward slashes and at least one folder before tests.
std::string FontFixtureDir()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/fonts";
}

// The rate is frames divided by the real time of the window: 90 / 1.5 = 60.0. Time scales of 0 and
// 0.2 must not alter it. After 60 frames only 1.0 s has passed, so the label still shows its
// starting 0.0.
TEST(DrawFps, CountsFramesOverOneAndAHalfSecondsOfRealTime)
{
    struct Row
    {
        const char* name;
        int frames;
        float timeScale;
        const char* label;
    };
    for (const Row& row : std::vector<Row>{{"90 frames in 1.5 s", 90, 1.0f, "60.0"},
                                           {"the same while paused", 90, 0.0f, "60.0"},
                                           {"the same in slow motion", 90, 0.2f, "60.0"},
                                           {"before the first window ends", 60, 1.0f, "0.0"}}) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime rt;
        DrawFps* fps = DrawFps::Instance();
        // The scale is set after the runtime exists and before any frame runs, so the whole window
        // is counted under it.
        engine::Time::SetTimeScale(row.timeScale);
        rt.Step(row.frames + 1); // the first frame lets the new component join
        EXPECT_EQ(fps->Label(), row.label);
        const std::vector<engine::DebugLabel>& labels = engine::DebugGui::Labels();
        // One label after as many as 91 frames: the list holds what the latest frame drew and does
        // not grow from frame to frame.
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, row.label);
        // The box is 100 wide and starts 100 from the right, so its right edge meets the edge of
        // the screen at any width.
        EXPECT_FLOAT_EQ(labels[0].rect.x, float(rt.runtime().screen().width) - 100.0f);
        EXPECT_FLOAT_EQ(labels[0].rect.y, 5.0f);
        EXPECT_FLOAT_EQ(labels[0].rect.width, 100.0f);
        EXPECT_FLOAT_EQ(labels[0].rect.height, 40.0f);
        EXPECT_EQ(labels[0].fontSize, 30);
        // Yellow text under a green content colour.
        EXPECT_FLOAT_EQ(labels[0].color.r, 0.0f);
        // The two colours are multiplied channel by channel. The red of the yellow meets a 0 in
        // the green and vanishes, while its green channel passes through; the loose bound allows
        // for a yellow whose green is a little below 1.
        EXPECT_GT(labels[0].color.g, 0.9f);
        EXPECT_FLOAT_EQ(labels[0].color.b, 0.0f);
    }
}

TEST(DrawFps, StaysAcrossSceneLoads)
{
    engine::testing::TestRuntime rt;
    DrawFps* fps = DrawFps::Instance();
    // Living in the persistent scene is what carries the overlay over a scene load. The second
    // Instance call must find this object and not create another.
    EXPECT_EQ(fps->gameObject().scene(), &rt.runtime().scenes().PersistentScene());
    EXPECT_EQ(DrawFps::Instance(), fps);
}

// Two characters on a 128x64 page, at different heights so that a wrong flip of y shows. The XML
// comment and the loose text between them are there to be skipped.
const char* TWO_DIGITS = R"(<font><common scaleW="128" scaleH="64" lineHeight="32" base="26"/><chars>
  <!-- a comment is no character -->
  <char id="48" x="0" y="0" width="16" height="24" xoffset="1" yoffset="4" xadvance="18"/>
  text between
  <char id="49" x="16" y="24" width="12" height="24" xoffset="3" yoffset="4" xadvance="18"/>
</chars></font>)";

TEST(CustomFontImportor, ReadsTheTableFlippingYAndSkippingComments)
{
    FontDescription d;
    std::string error;
    ASSERT_TRUE(CustomFontImportor::Parse(TWO_DIGITS, "digits", d, error)) << error;
    // The comment and the stray text would make this 3 or 4 if they were counted as characters.
    ASSERT_EQ(d.table.size(), 2u);
    const engine::CharacterInfo& zero = d.table[0];
    EXPECT_EQ(zero.index, 48);
    // At y 0 with height 24 of 64: bottom (64 - 24) / 64, top 1.
    EXPECT_FLOAT_EQ(zero.uvBottomLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(zero.uvBottomLeft.y, 40.0f / 64.0f);
    EXPECT_FLOAT_EQ(zero.uvTopRight.x, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(zero.uvTopRight.y, 1.0f);
    EXPECT_FLOAT_EQ(zero.uvBottomRight.x, 16.0f / 128.0f);
    EXPECT_FLOAT_EQ(zero.uvTopLeft.y, 1.0f);
    // Horizontally the box runs from xoffset to xoffset + width: 1 to 1 + 16 = 17.
    EXPECT_EQ(zero.minX, 1);
    EXPECT_EQ(zero.maxX, 17);
    // Vertically the offsets count down from the top of the line and are stored as negatives: the
    // top is -4, and the bottom is -(4 + 24) = -28.
    EXPECT_EQ(zero.minY, -28);
    EXPECT_EQ(zero.maxY, -4);
    EXPECT_EQ(zero.advance, 18);
    EXPECT_EQ(zero.glyphWidth, 16);
    EXPECT_EQ(zero.glyphHeight, 24);
    // The second character starts at y 24, so its top is (64 - 24) / 64 and its bottom (64 - 24 -
    // 24) / 64 = 16 / 64. With y at 0, the first one could not show whether y is subtracted.
    EXPECT_FLOAT_EQ(d.table[1].uvBottomLeft.y, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(d.table[1].uvTopLeft.y, 40.0f / 64.0f);
    EXPECT_EQ(d.lineHeight, 32);
    EXPECT_EQ(d.base, 26);
}

TEST(CustomFontImportor, RefusesWhatIsNoFontDescription)
{
    // A character with nothing wrong. It goes before the bad one in the last row, so the error
    // must name index 1 and not 0.
    const std::string chr =
        R"(<char id="48" x="0" y="0" width="16" height="24" xoffset="1" yoffset="4" xadvance="18"/>)";
    struct Row
    {
        const char* name;
        std::string xml;
        // A fragment that must occur in the message, so the wording around it may change without
        // breaking the row.
        const char* error;
    };
    // The entity row spells 128 as &#49;28. An XML reader that resolves references would accept
    // it, but here the attribute must consist of plain digits. The row that is too big fills the
    // element with MAX_BYTES spaces, so the tags alone push it over the limit. Errors in the XML
    // itself start with the name passed to Parse, here "digits".
    const std::vector<Row> rows = {
        {"a DTD", "<!DOCTYPE font [<!ELEMENT font ANY>]><font><common scaleW=\"1\" scaleH=\"1\"/></font>",
         "no DOCTYPE or ENTITY"},
        {"an entity declaration", "<!ENTITY a \"1\"><font/>", "no DOCTYPE or ENTITY"},
        {"a number spelt with an entity", "<font><common scaleW=\"&#49;28\" scaleH=\"64\"/></font>",
         "scaleW is not a whole number"},
        {"too big", "<font>" + std::string(CustomFontImportor::MAX_BYTES, ' ') + "</font>", "bytes is more than"},
        {"not XML", "<font><common", "digits:"},
        {"no common", "<font><chars/></font>", "no element font/common"},
        {"no scaleH", "<font><common scaleW=\"128\"/></font>", "no attribute scaleH"},
        {"a scale width of 0", "<font><common scaleW=\"0\" scaleH=\"64\"/></font>", "must both be above 0"},
        {"a character without xadvance",
         "<font><common scaleW=\"128\" scaleH=\"64\"/><chars><char id=\"1\" x=\"0\" y=\"0\" width=\"1\" "
         "height=\"1\" xoffset=\"0\" yoffset=\"0\"/></chars></font>",
         "font/chars[0]: no attribute xadvance"},
        {"a character at a word",
         "<font><common scaleW=\"128\" scaleH=\"64\"/><chars>" + chr +
             "<char id=\"x\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" "
             "yoffset=\"0\" xadvance=\"1\"/></chars></font>",
         "font/chars[1]: attribute id is not a whole number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FontDescription d;
        // A marker value. Parse must not write into the result until the whole description is
        // accepted, so the 7 has to survive each refusal.
        d.lineHeight = 7;
        std::string error;
        EXPECT_FALSE(CustomFontImportor::Parse(row.xml, "digits", d, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        EXPECT_EQ(d.lineHeight, 7) << "untouched";
    }
}

TEST(CustomFontImportor, ABadFileKeepsTheOldTable)
{
    engine::testing::TestRuntimeOptions options;
    // The folder has to be set before the runtime is built from the options.
    options.assetsDir = FontFixtureDir();
    engine::testing::TestRuntime rt(options);
    auto* importer = engine::SceneObject::Create("FontImporter")->AddComponent<CustomFontImportor>();
    // The first export runs with neither the font nor the text asset set. It must log the error
    // and register nothing.
    importer->Export();
    EXPECT_TRUE(rt.log().Contains(CustomFontImportor::MISSING_ERROR, LogLevel::Error));
    EXPECT_FALSE(engine::BitmapFont::Registered("Digits"));

    importer->font = "Digits";
    importer->textAsset = "Fonts/Digits";
    importer->Export();
    EXPECT_TRUE(rt.log().Contains(CustomFontImportor::DONE, LogLevel::Info));
    // The pointer is kept, so the checks after the failed exports look at the very font that was
    // filled here.
    std::shared_ptr<engine::BitmapFont> font = engine::BitmapFont::Registered("Digits");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->characterInfo().size(), 2u);
    EXPECT_FLOAT_EQ(font->lineHeight, 32.0f);

    // Both exports fail after the font already has a table. An importer that cleared the table
    // first would leave it with no characters.
    for (const char* bad : {"Fonts/NoScale", "Fonts/Missing"}) {
        importer->textAsset = bad;
        importer->Export();
        EXPECT_EQ(font->characterInfo().size(), 2u) << bad;
    }
    EXPECT_TRUE(rt.log().Contains("the font 'Digits' keeps its table", LogLevel::Error));
}

TEST(CustomFontImportor, UiTextDrawsWithTheImportedTable)
{
    engine::testing::TestRuntime rt;
    auto font = std::make_shared<engine::BitmapFont>();
    // The page has the size that TWO_DIGITS states, 128x64, so the uv values of the table fit the
    // texture.
    font->texture = std::make_shared<engine::Texture2D>(128, 64, engine::TextureFormat::Rgba8, "Digits");
    FontDescription d;
    std::string error;
    ASSERT_TRUE(CustomFontImportor::Parse(TWO_DIGITS, "digits", d, error)) << error;
    // Does by hand what an export does with a parsed description, so this test needs no asset
    // file.
    font->lineHeight = float(d.lineHeight);
    font->baseline = float(d.base);
    font->SetCharacterInfo(d.table);
    engine::BitmapFont::Register("Digits", font);
    ASSERT_TRUE(engine::Font::Exists("Digits"));

    engine::TextLayout layout;
    engine::TextSettings settings;
    // The font size equals the line height of 32, so the glyphs are drawn at their own size and
    // the widths below can be compared in table units.
    settings.fontSize = 32;
    layout.Build(*engine::Font::Named("Digits"), "01A", settings, {0, 0, 400, 100});
    ASSERT_EQ(layout.quads().size(), 3u) << "two from the table, the letter from the default chain";
    const engine::TextQuad& zero = layout.quads()[0];
    EXPECT_EQ(zero.page, font->texture.get());
    EXPECT_FLOAT_EQ(zero.uvMin.y, 40.0f / 64.0f);
    EXPECT_FLOAT_EQ(zero.uvMax.y, 1.0f);
    EXPECT_FLOAT_EQ(zero.max.x - zero.min.x, 16.0f);
    EXPECT_FLOAT_EQ(zero.max.y - zero.min.y, 24.0f);
    // The pen moves on by the advance of 18, and the left edges differ by the two offsets as well:
    // 18 + (3 - 1) = 20.
    EXPECT_FLOAT_EQ(layout.quads()[1].min.x - zero.min.x, 18.0f + 2.0f) << "the advance and the offsets";

    // A new table redraws with it.
    const std::uint64_t version = engine::Font::Named("Digits")->version();
    // Drops the last entry, the digit 1, and leaves 0 in the table.
    d.table.pop_back();
    font->SetCharacterInfo(d.table);
    EXPECT_NE(engine::Font::Named("Digits")->version(), version);
    layout.Build(*engine::Font::Named("Digits"), "01", settings, {0, 0, 400, 100});
    ASSERT_EQ(layout.quads().size(), 2u);
    EXPECT_NE(layout.quads()[1].page, font->texture.get()) << "1 now comes from the default chain";
}

} // namespace
