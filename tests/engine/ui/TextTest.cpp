/*
 * Checks when a text rebuilds its mesh, what it draws, the sizes it asks of a layout, and how its
 * fields are read from JSON. Most tests share a fixture holding one label on a canvas; they change
 * a field, step the runtime and then look at the draw list or at a count of rebuilds. A frame has
 * to run between the change and the look, since the results are read from what that frame
 * produced. The last two tests build their own text, one from a record and one from broken UTF-8.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/text/Font.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts how often the mesh is rebuilt.
class CountingText : public Text
{
public:
    int builds = 0;

protected:
    // Counts and then passes the work on, so the label still draws like an ordinary text.
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override
    {
        ++builds;
        Text::PopulateMesh(mesh, rect);
    }
};

class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneObject* root = SceneObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        SceneObject* o = SceneObject::Create("Label", &root->transform());
        RectTransform::Of(*o).sizeDelta = {300, 100};
        label = o->AddComponent<CountingText>();
        label->text = "确定 OK";
        label->fontSize = 40;
    }
    const DrawList& Drawn() { return rt.runtime().ui().drawList(); }

    // Declared first, so the runtime exists before SetUp creates objects in it. The two pointers
    // below are only borrowed from the scene.
    engine::testing::TestRuntime rt;
    Canvas* canvas = nullptr;
    CountingText* label = nullptr;
};

TEST_F(TextTest, AnUnchangedTextIsNotRebuilt)
{
    rt.Step();
    ASSERT_EQ(label->builds, 1);
    // The space makes no quad: two Chinese characters, O and K give 4 quads of 6 indices.
    ASSERT_EQ(Drawn().indices.size(), 4u * 6u);
    // A copy to compare positions with later, while the pointer below remembers the address of the
    // live buffer.
    const std::vector<UiVertex> first = Drawn().vertices;
    const UiVertex* storage = Drawn().vertices.data();

    rt.Step(5);
    EXPECT_EQ(label->builds, 1);
    EXPECT_EQ(Drawn().vertices.data(), storage); // nothing reallocated
    ASSERT_EQ(Drawn().vertices.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(Drawn().vertices[i].position, first[i].position);

    label->color = Color(1, 0, 0, 1); // applied when drawn
    rt.Step();
    // The colour reaches the vertices without a new mesh, so recolouring a text costs no layout.
    EXPECT_EQ(label->builds, 1);
    EXPECT_EQ(Drawn().vertices[0].color, Color(1, 0, 0, 1));

    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    // The changes pile up, as none is undone. Each must set a value the label does not have by
    // then, or no rebuild would follow and its row would fail.
    const Change changes[] = {
        {"text", [&] { label->text = "继续"; }},
        {"font size", [&] { label->fontSize = 30; }},
        {"alignment", [&] { label->alignment = TextAnchor::MiddleCenter; }},
        {"horizontal overflow", [&] { label->horizontalOverflow = TextOverflow::Overflow; }},
        {"vertical overflow", [&] { label->verticalOverflow = TextOverflow::Overflow; }},
        {"line spacing", [&] { label->lineSpacing = 1.2f; }},
        {"rich text", [&] { label->supportRichText = false; }},
        {"canvas scale", [&] { canvas->scaleFactor = 2; }},
        {"rect size",
         [&] {
             RectTransform::Of(label->gameObject()).sizeDelta = {200, 100};
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = label->builds;
        change.apply();
        // Two frames but only one rebuild: the first takes up the change and the second must find
        // nothing left to do.
        rt.Step(2);
        EXPECT_EQ(label->builds, before + 1);
    }
}

TEST_F(TextTest, DrawsOneSegmentPerGlyphPageAndCatchesPointers)
{
    rt.Step();
    EXPECT_TRUE(label->raycastTarget);
    ASSERT_FALSE(Drawn().batches.empty());
    for (const DrawBatch& b : Drawn().batches) {
        ASSERT_NE(b.texture, nullptr);
        // Glyph pages carry one channel of coverage; the colour comes from the vertices.
        EXPECT_EQ(b.texture->format(), TextureFormat::Alpha8);
    }
    // The middle of the screen, where the label lies.
    const Vector2 centre{float(rt.runtime().screen().width) * 0.5f, float(rt.runtime().screen().height) * 0.5f};
    EXPECT_EQ(rt.runtime().ui().RaycastTop(centre), label);
}

TEST_F(TextTest, PreferredSizesFollowTheText)
{
    label->text = "Not enough coins";
    rt.Step();
    TextLayout layout;
    Font& font = *Font::Default();
    const LayoutSizes sizes = label->layoutSizes();
    // The width of the text if it never wrapped, measured again by a separate layout with the
    // label's own settings.
    EXPECT_FLOAT_EQ(sizes.preferredWidth, layout.PreferredWidth(font, label->text, label->Settings()));
    EXPECT_GT(sizes.preferredWidth, 300.0f); // wider than its rect: it wraps to two lines
    // The height, unlike the width, does depend on the rect: at 300 wide the text takes two lines
    // of size 40.
    EXPECT_FLOAT_EQ(sizes.preferredHeight, 2 * 40 * font.lineHeightEm());

    label->text = "OK";
    rt.Step();
    EXPECT_LT(label->layoutSizes().preferredWidth, 100.0f);
    // The short text fits on one line, so the preferred height halves.
    EXPECT_FLOAT_EQ(label->layoutSizes().preferredHeight, 40 * font.lineHeightEm());
}

TEST(Text, IsMadeByNameWithItsFields)
{
    engine::testing::TestRuntime rt;
    auto factory = ComponentRegistry::Instance().Find("Text");
    ASSERT_TRUE(factory);
    Json json = {{"text", "确定"},
                 {"fontSize", 32},
                 {"alignment", "MiddleCenter"},
                 {"horizontalOverflow", "Overflow"},
                 {"verticalOverflow", "Overflow"},
                 {"lineSpacing", 1.5},
                 {"supportRichText", false},
                 {"font", ""}};
    // A text that belongs to no object is enough here, since only the reading of its fields is
    // checked.
    Text text;
    ReadRecord(json, "Label.json", text);
    EXPECT_EQ(text.text, "确定");
    EXPECT_EQ(text.fontSize, 32);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.horizontalOverflow, TextOverflow::Overflow);
    EXPECT_EQ(text.verticalOverflow, TextOverflow::Overflow);
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.5f);
    EXPECT_FALSE(text.supportRichText);
}

TEST(Text, BrokenUtf8IsDrawnAndReported)
{
    engine::testing::TestRuntime rt;
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Broken", &root->transform());
    RectTransform::Of(*o);
    Text* text = o->AddComponent<Text>();
    // The byte E7 announces a sequence of three bytes, but the string ends after two.
    text->text = "a\xE7\xA1";
    rt.Step();
    // The warning names the object, so the bad text can be found in a scene.
    EXPECT_TRUE(rt.log().Contains("'Broken'", LogLevel::Warning));
    // The two leftover bytes become one replacement character, not one each, hence two quads in
    // all.
    EXPECT_EQ(rt.runtime().ui().drawList().indices.size(), 2u * 6u); // 'a' and U+FFFD
}

} // namespace
