// The screens' helpers: colour tags, greying a button's images, sprites by address and the
// placeholders left when a picture is let go, and copying one rect's layout onto another.

#include "ui/widgets/UITools.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/ui/UiTestKit.h"
#include "ui/widgets/UIEffectData.h"

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

TEST(UITools, SetTxtColorWrapsTheTextInAColourTag)
{
    struct Row
    {
        const char* color;
        const char* text;
        const char* expected;
    };
    // The colour goes into the tag exactly as given, whether hex, hex with alpha or a name, and an
    // empty text still gets both tags.
    const Row rows[] = {
        {"#FF0000", "100", "<color=#FF0000>100</color>"},
        {"#00FF00AA", "第1章", "<color=#00FF00AA>第1章</color>"},
        {"red", "", "<color=red></color>"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UITools::SetTxtColor(row.color, row.text), row.expected) << row.text;
}

TEST(UITools, SetGrayGreysEveryImageOfTheButtonAndLeavesTheRestAlone)
{
    UiFixture f;
    engine::Button* button = f.MakeButton("Buy", {540, 1000});
    // The icon is a child of the button and so is greyed with it, while the next image sits on the
    // canvas outside the button and must stay as it is.
    engine::Image* icon = f.Box("Icon", {0, 0}, {50, 50}, &button->gameObject())->GetComponent<engine::Image>();
    engine::Image* beside = f.Box("Beside", {100, 100}, {50, 50})->GetComponent<engine::Image>();
    UITools::SetGray(button, true);
    EXPECT_TRUE(button->GetComponent<engine::Image>()->grey);
    EXPECT_TRUE(icon->grey);
    EXPECT_FALSE(beside->grey);
    UITools::SetGray(button, false);
    EXPECT_FALSE(button->GetComponent<engine::Image>()->grey);
    EXPECT_FALSE(icon->grey);

    // A button without any image, and no button or image at all.
    auto* bare = engine::SceneObject::Create("Bare", &f.canvas->transform())->AddComponent<engine::Button>();
    UITools::SetGray(bare, true);
    // The casts pick the overload, since a bare nullptr would fit the button and the image version
    // equally well.
    UITools::SetGray(static_cast<engine::Button*>(nullptr), true);
    UITools::SetGray(static_cast<engine::Image*>(nullptr), true);
    f.Show();
    EXPECT_FALSE(beside->grey);
}

TEST(UITools, SpritesLoadByAddressAndAMissingOneIsNamed)
{
    engine::testing::TestRuntime rt;
    std::shared_ptr<engine::Sprite> white = UITools::LoadSprite(UITools::UI_SPRITE);
    ASSERT_TRUE(white);
    EXPECT_TRUE(UITools::LoadTexture2D(UITools::UI_TEXTURE));
    // A failed load returns null and does not throw. The log has to carry the address, as that is
    // the only clue to which picture is missing.
    EXPECT_FALSE(UITools::LoadSprite("Sprites/NoSuchSprite"));
    EXPECT_TRUE(rt.log().Contains("Sprites/NoSuchSprite", engine::LogLevel::Error));
    // An address that climbs out with .. gives null as well.
    EXPECT_FALSE(UITools::LoadTexture2D("../outside"));
}

TEST(UITools, UnloadTextureLeavesThePlaceholder)
{
    UiFixture f;
    auto* image = f.Box("Car", {540, 1000}, {200, 200})->GetComponent<engine::Image>();
    auto shown = std::make_shared<engine::Sprite>();
    // A weak pointer watches the sprite without keeping it alive. After the move below the image
    // holds the only strong reference, so expired() proves that UnloadTexture released it.
    std::weak_ptr<engine::Sprite> was = shown;
    image->sprite = std::move(shown);
    UITools::UnloadTexture(*image);
    EXPECT_TRUE(was.expired()) << "the picture shown before is let go";
    // Shared pointers compare by address, so this also needs LoadSprite to hand out the same
    // object for the same address each time.
    EXPECT_EQ(image->sprite, UITools::LoadSprite(UITools::UI_SPRITE));

    auto* raw = engine::SceneObject::Create("Render", &f.canvas->transform())->AddComponent<engine::RawImage>();
    // Assigned directly, with no local shared pointer, so the raw image is the sole owner and the
    // weak pointer can report the release.
    raw->texture = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::Rgba8);
    std::weak_ptr<engine::Texture2D> rendered = raw->texture;
    UITools::UnloadTexture(*raw);
    EXPECT_TRUE(rendered.expired());
    EXPECT_EQ(raw->texture, UITools::LoadTexture2D(UITools::UI_TEXTURE));
}

TEST(UITools, CopyRectTransformParamCopiesTheLayout)
{
    UiFixture f;
    engine::RectTransform& refer =
        f.Place(*engine::SceneObject::Create("Refer", &f.canvas->transform()), {300, 400}, {120, 80});
    // Pivot, rotation and scale are moved off their usual values, so a copy that skipped one of
    // them would leave the new target visibly different.
    refer.pivot = {0, 1};
    refer.transform().SetLocalEulerAngles({0, 0, 15});
    refer.transform().localScale = {1.5f, 1.5f, 1};
    engine::RectTransform& target =
        engine::RectTransform::Of(*engine::SceneObject::Create("Target", &f.canvas->transform()));
    UITools::CopyRectTransformParam(target, refer);
    uitest::ExpectNear(target.anchorMin, refer.anchorMin, "anchor min");
    uitest::ExpectNear(target.anchorMax, refer.anchorMax, "anchor max");
    uitest::ExpectNear(target.pivot, refer.pivot, "pivot");
    uitest::ExpectNear(target.sizeDelta, refer.sizeDelta, "size");
    // The anchored position depends on the anchors and pivot too, so it matches only if they were
    // copied and the position was not disturbed by a later write.
    uitest::ExpectNear(target.anchoredPosition(), refer.anchoredPosition(), "anchored position");
    // The angle is compared with a tolerance because it may pass through a rotation and back,
    // while the scale is copied as plain numbers and must match exactly.
    EXPECT_NEAR(target.transform().localEulerAngles().z, 15.0f, 1e-3);
    EXPECT_EQ(target.transform().localScale, refer.transform().localScale);
}

TEST(UIEffectData, IsBuiltOnceAndKeptAcrossScenes)
{
    engine::testing::TestRuntime rt;
    UIEffectData* data = UIEffectData::Instance();
    // An explicit Build on the existing object must leave it as the instance and not make a second
    // one.
    data->Build();
    EXPECT_EQ(UIEffectData::Instance(), data);
    // Compared letter for letter, so the spelling here has to stay the same as the name the
    // singleton gives its object.
    EXPECT_EQ(data->gameObject().name, "(Singlton)UIEffectData");
}
