// Fades and fills tweened over time, and the UI properties that clips drive by name.

#include "tests/engine/ui/UiTestScene.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimatedProperties;
using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::testing::UiTestScene;

// The clock is stopped halfway through the two linear one-second tweens, when 0.5 of each change
// should show, and run on past their ends. The other two, 0.5 s and 0.25 s long, are due to be
// finished by the first stop, so their easing has no bearing on the result.
TEST(GraphicTweens, FillColourAndAlphaReachTheirEnds)
{
    UiTestScene ui;
    auto* image = ui.Add<Image>("Bar", {0, 0}, {100, 10});
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    image->fillAmount = 0;
    auto* badge = ui.Add<Image>("Badge", {0, 0}, {10, 10});
    engine::TweenFillAmount(*image, 1, 1.0f).SetEase(engine::EaseType::Linear);
    engine::TweenColor(*image, {0, 1, 0, 1}, 1.0f).SetEase(engine::EaseType::Linear);
    engine::TweenAlpha(*group, 0.2f, 0.5f);
    engine::TweenAlpha(*badge, 0, 0.25f);
    ui.rt.RunFor(0.5);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(image->color.r, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    EXPECT_EQ(badge->color, (Color{1, 1, 1, 0})) << "only the alpha moves";
    // 0.5 + 0.6 = 1.1 s in total, past the one-second length, so the end values are compared
    // exactly.
    ui.rt.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    EXPECT_EQ(image->color, (Color{0, 1, 0, 1}));
}

TEST(GraphicTweens, ATweenDiesWithItsGraphic)
{
    UiTestScene ui;
    auto* image = ui.Add<Image>("Icon", {0, 0}, {10, 10});
    engine::Tween fade = engine::TweenAlpha(*image, 0, 1.0f);
    ui.rt.Step(2);
    // From here on image must not be dereferenced; the check goes through the tween handle, which
    // was taken before the graphic went.
    engine::Destroy(&image->gameObject());
    ui.rt.Step(2);
    EXPECT_FALSE(fade.IsActive());
}

TEST(GraphicTweens, ClipsDriveFillColourAndGroupAlphaByName)
{
    UiTestScene ui;
    auto* image = ui.Add<Image>("Icon", {0, 0}, {10, 10});
    auto* group = image->gameObject().AddComponent<CanvasGroup>();
    engine::SceneObject& o = image->gameObject();
    const struct
    {
        const char* property;
        float* field;
    } rows[] = {{"Image.fillAmount", &image->fillAmount},
                {"Graphic.color.g", &image->color.g},
                {"Graphic.color.a", &image->color.a},
                {"CanvasGroup.alpha", &group->alpha}};
    for (const auto& row : rows) {
        const AnimatedProperties::Target target = AnimatedProperties::Find(row.property);
        ASSERT_TRUE(target.property) << row.property;
        // A colour property covers several channels at once. Reading them all first, changing one
        // slot and writing the lot back is what keeps red at 1 while green and alpha become 0.25.
        float values[AnimatedProperties::MAX_COMPONENTS] = {};
        ASSERT_TRUE(target.property->read(o, values)) << row.property;
        values[target.component] = 0.25f;
        target.property->write(o, values);
        EXPECT_FLOAT_EQ(*row.field, 0.25f) << row.property;
    }
    EXPECT_FLOAT_EQ(image->color.r, 1) << "the other channels are written back as read";
    float values[AnimatedProperties::MAX_COMPONENTS] = {};
    // The root was given no CanvasGroup, so the lookup by name succeeds but the read on this
    // object has to report false.
    EXPECT_FALSE(AnimatedProperties::Find("CanvasGroup.alpha").property->read(*ui.root, values))
        << "an object without the component leaves the curve unbound";
}

} // namespace
