/*
 * Runs the toast through headless frames and reads back whether its panel is up and which text it
 * carries. The fixture binds the toast, requests its panel and steps one frame, so its tests begin
 * with a hidden panel in place; the last test binds by hand to reach the moment before a panel
 * exists. Messages go in through ShowMessage, and the checks bracket a countdown of 1.5 s of
 * scaled game time. The tests turn on when the toast counts as busy, because a message that meets
 * a busy toast is lost.
 */
#include "ui/PopupDailog.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* PANEL = "UICanvas_Top/PopupPanel";
constexpr const char* TEXT = "UICanvas_Top/PopupPanel/MiddlePart/PopupPart/BottomPart/Text";

// The garage's toast bound on the top layer, its panel made in advance.
struct ToastFixture : ::testing::Test
{
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};

    ToastFixture()
    {
        rt.runtime().screen().width = 1080;
        rt.runtime().screen().height = 1920;
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindDialog(UIDialogType::PopupDailog, UICanvasType::Top, "PopupPanel",
                                          PopupDailog::Instance(), true);
        // Asks for the bound panel; the step below gives it a frame to arrive, so a test's first
        // message meets a finished panel.
        UIManager::Instance()->CheckPreload();
        rt.Step();
    }

    static void Show(const std::string& msg) { PopupDailog::Instance()->ShowMessage(msg); }
};

TEST_F(ToastFixture, ASecondMessageWhileOneShowsIsDropped)
{
    EXPECT_FALSE(ui.IsShown(PANEL));
    Show("Endless mode is locked");
    rt.Step();
    EXPECT_TRUE(ui.IsShown(PANEL));
    EXPECT_EQ(ui.TextOf(TEXT), "Endless mode is locked");

    rt.RunFor(1.0);
    Show("Second");
    // 1.0 + 0.45 s is just short of 1.5 s and the next 0.1 s crosses it. Had the second message
    // restarted the countdown, the panel would stay up for about another second.
    rt.RunFor(0.45);
    EXPECT_TRUE(ui.IsShown(PANEL));
    EXPECT_EQ(ui.TextOf(TEXT), "Endless mode is locked");
    rt.RunFor(0.1);
    EXPECT_FALSE(ui.IsShown(PANEL)) << "1.5 s after the first message";
    EXPECT_EQ(ui.TextOf(TEXT), "");

    Show("Next");
    rt.Step();
    EXPECT_EQ(ui.TextOf(TEXT), "Next");
}

TEST_F(ToastFixture, TheCountdownRunsOnGameTime)
{
    engine::Time::SetTimeScale(0.0f);
    Show("Paused");
    // More than three times the countdown passes in frames, so a timer on unscaled time would have
    // hidden the panel here.
    rt.RunFor(5.0);
    EXPECT_TRUE(ui.IsShown(PANEL));
    engine::Time::SetTimeScale(1.0f);
    rt.RunFor(1.6);
    EXPECT_FALSE(ui.IsShown(PANEL));
}

TEST_F(ToastFixture, AnEmptyMessageLeavesTheToastFreeForTheNext)
{
    Show("");
    rt.Step();
    EXPECT_TRUE(ui.IsShown(PANEL));
    rt.RunFor(1.0);
    // Accepted although the panel is up, because an empty message does not make the toast busy.
    // The empty one's countdown would end at 1.5 s, this one's ends at 2.5 s; the checks fall at
    // 2.0 s and 2.6 s.
    Show("After");
    rt.RunFor(1.0);
    EXPECT_TRUE(ui.IsShown(PANEL)) << "the empty toast's countdown does not cut the next one short";
    EXPECT_EQ(ui.TextOf(TEXT), "After");
    rt.RunFor(0.6);
    EXPECT_FALSE(ui.IsShown(PANEL));
}

TEST_F(ToastFixture, AnEarlierToastsCountdownDoesNotHideALaterOne)
{
    Show("First");
    rt.RunFor(1.0);
    // Hiding by hand frees the toast at 1.0 s. The countdown of "First" is due at 1.5 s and must
    // not touch "Later", which runs until 2.5 s.
    PopupDailog::Instance()->Hide();
    Show("Later");
    rt.RunFor(1.0);
    EXPECT_TRUE(ui.IsShown(PANEL));
    EXPECT_EQ(ui.TextOf(TEXT), "Later");
    rt.RunFor(0.6);
    EXPECT_FALSE(ui.IsShown(PANEL));
}

TEST(ToastBeforeItsPanel, AMessageWaitsForThePanelAndANewRuntimeStartsFree)
{
    {
        engine::testing::TestRuntime rt;
        engine::testing::UiDriver ui{rt};
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindDialog(UIDialogType::PopupDailog, UICanvasType::Top, "PopupPanel",
                                          PopupDailog::Instance(), true);
        // No frame has run since the binding, so there is no panel yet: the first message is held
        // for it, and the toast already counts as busy for the second.
        PopupDailog::Instance()->ShowMessage("Early");
        PopupDailog::Instance()->ShowMessage("Dropped");
        rt.Step();
        EXPECT_TRUE(ui.IsShown(PANEL));
        EXPECT_EQ(ui.TextOf(TEXT), "Early");
    }
    // The runtime before this one ended with "Early" still showing. If that busy state carried
    // over, "Fresh" would be dropped.
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};
    UIManager::Instance()->Init({});
    UIContent::Instance()->BindDialog(UIDialogType::PopupDailog, UICanvasType::Top, "PopupPanel",
                                      PopupDailog::Instance(), true);
    UIManager::Instance()->CheckPreload();
    rt.Step();
    PopupDailog::Instance()->ShowMessage("Fresh");
    rt.Step();
    EXPECT_EQ(ui.TextOf(TEXT), "Fresh");
    rt.RunFor(1.6);
    EXPECT_FALSE(ui.IsShown(PANEL));
}

} // namespace
