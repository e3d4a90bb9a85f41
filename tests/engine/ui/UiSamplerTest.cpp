// The toolkit's sample layout played as a player would: loaded by its name under a scaled canvas, read
// back through the UI driver, its list dragged and its button tapped.

#include "UiTestKit.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct Sampler : ::testing::Test
{
    TestRuntime rt;
    UiDriver ui{rt};
    SceneObject* layout = nullptr;

    Sampler()
    {
        Canvas* canvas = uitest::MakeCanvas(rt, 540, 960, 0.5f);
        layout = Assets::Instantiate("UiSampler", &canvas->transform());
        rt.Step();
    }
};

} // namespace

TEST_F(Sampler, ShowsItsTextsBarAndListAndTheScreenIsTheSameEveryRun)
{
    ASSERT_NE(layout, nullptr) << (rt.log().Captured().empty() ? "" : rt.log().Captured().front().message);
    EXPECT_TRUE(rt.log().Captured().empty()) << rt.log().Captured().front().message;
    EXPECT_EQ(ui.TextOf("Canvas/UiSampler/Panel/Title"), "Nitro Lanes");
    EXPECT_EQ(ui.TextOf("Canvas/UiSampler/Panel/Subtitle"), "确定 · 继续 · 返回");
    EXPECT_FLOAT_EQ(ui.FillOf("Canvas/UiSampler/Panel/Bar/Fill"), 0.6f);
    const std::string dump = ui.Dump();
    EXPECT_NE(dump.find("Canvas/UiSampler/Panel Image [45 105 495 855] #FFFFFFFF PanelRound"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Canvas/UiSampler/Panel/List/Content/Row0/Label Text"), std::string::npos) << dump;

    TestRuntime again;
    UiDriver other(again);
    Canvas* canvas = uitest::MakeCanvas(again, 540, 960, 0.5f);
    Assets::Instantiate("UiSampler", &canvas->transform());
    again.Step();
    EXPECT_EQ(other.Hash(), ui.Hash());
}

TEST_F(Sampler, DraggingTheListScrollsItAndTheButtonClicks)
{
    auto* scroll = ui.Find("Canvas/UiSampler/Panel/List")->GetComponent<ScrollRect>();
    int clicks = 0;
    ui.Find("Canvas/UiSampler/Panel/Go")->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(ui.Drag("Canvas/UiSampler/Panel/List/Content/Row2", {0, 150}, 0.4), "");
    rt.RunFor(2.0);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.Click("Canvas/UiSampler/Panel/Go"), "");
    EXPECT_EQ(clicks, 1);
    // The rows scrolled out above the list are clipped away: a tap there reaches what is behind.
    EXPECT_EQ(ui.Click("Canvas/UiSampler/Panel/List/Content/Row0"),
              "'Canvas/UiSampler/Panel/List/Content/Row0' is covered at its centre by 'Canvas/UiSampler'");
}
