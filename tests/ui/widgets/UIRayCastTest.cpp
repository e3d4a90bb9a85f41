// The invisible hit area: a tap on it reaches its button, and nothing of it is drawn.

#include "ui/widgets/UIRayCast.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/backend/headless/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

TEST(UIRayCast, CatchesTapsAndDrawsNothing)
{
    UiFixture f;
    engine::testing::UiDriver ui(f.rt);
    engine::SceneObject* area = engine::SceneObject::Create("TapToContinue", &f.canvas->transform());
    f.Place(*area, {540, 960}, {1080, 1920});
    area->AddComponent<UIRayCast>();
    f.clicks["TapToContinue"] = 0;
    area->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++f.clicks["TapToContinue"]; });
    f.Show();
    f.Tap({100, 1800});
    EXPECT_EQ(f.clicks["TapToContinue"], 1);
    EXPECT_EQ(ui.Click("Canvas/TapToContinue"), "");
    EXPECT_EQ(f.clicks["TapToContinue"], 2);
    EXPECT_TRUE(f.rt.runtime().ui().drawList().items.empty());
    EXPECT_EQ(ui.Dump(), "");
}
