// The toggle that shows a whole group of graphics while it is on.

#include "ui/widgets/MultiImageToggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

TEST(MultiImageToggle, ShowsEveryGraphicUnderItsCheckWhileOn)
{
    UiFixture f;
    engine::SceneObject* o = f.Box("Sound", {540, 1000}, {200, 100});
    engine::SceneObject* check = f.Box("Check", {0, 0}, {50, 50}, o);
    engine::SceneObject* glow = f.Box("Glow", {0, 0}, {60, 60}, check);
    // Built the way a layout is: fields first, then enabled.
    o->SetActive(false);
    auto* toggle = o->AddComponent<MultiImageToggle>();
    toggle->graphic = check->GetComponent<engine::Image>();
    o->SetActive(true);
    f.Show();
    ASSERT_EQ(toggle->OnGraphics().size(), 2u);
    EXPECT_FALSE(check->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(glow->GetComponent<engine::Image>()->enabled());
    f.Tap({540, 1000});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(glow->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(o->GetComponent<engine::Image>()->enabled()) << "the background is not the check's";
    f.Tap({540, 1000});
    EXPECT_FALSE(glow->GetComponent<engine::Image>()->enabled());
    // Disabled, it stops following its value.
    toggle->SetEnabled(false);
    toggle->SetIsOn(true);
    EXPECT_FALSE(glow->GetComponent<engine::Image>()->enabled());
}
