/*
 * Plays the curtain, a sub-dialog and the message line through headless frames and checks what is
 * visible, and which callbacks have run, after set spans of time. The two fixtures work alike:
 * they start the UI root, bind one screen for preloading, request the panel and step a frame, so
 * their tests start with the panel present. Both use the same spare dialog type, which takes one
 * binding at a time, so the two screens cannot share a fixture. The sub-dialog needs no UI root
 * and is bound straight to a scene object.
 */
#include "ui/BaseSubDialog.h"
#include "ui/CurtainDialog.h"
#include "ui/MessageDialog.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* CURTAIN = "UICanvas_Top/CurtainPanel";

// The curtain is bound in no scene's table: a test binds it under the unused BackDialog type.
struct CurtainFixture : ::testing::Test
{
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};
    std::vector<std::string> calls;

    CurtainFixture()
    {
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindDialog(UIDialogType::BackDialog, UICanvasType::Top, "CurtainPanel",
                                          CurtainDialog::Instance(), true);
        UIManager::Instance()->CheckPreload();
        rt.Step();
    }

    // Gives a callback that appends its label to calls, so one comparison checks both the order
    // and the number of calls. The callback holds this and must not run after the fixture is gone.
    CurtainDialog::OnAnimEventHandle Note(std::string what)
    {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(CurtainFixture, ToBlackStaysShownAfterItsCallback)
{
    CurtainDialog::Instance()->WhiteToBlack(Note("end"));
    // The checks at 0.3 s and 0.6 s bracket the end of the fade; the further second below shows
    // that the callback does not come again.
    rt.RunFor(0.3);
    EXPECT_TRUE(calls.empty());
    rt.RunFor(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(ui.IsShown(CURTAIN)) << "the picture stays black";
    rt.RunFor(1.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CurtainFixture, FromBlackHidesAfterItsCallback)
{
    bool shownInCallback = false;
    // Visibility is read inside the callback because the panel is already hidden once RunFor
    // returns; this is how the order, callback first and hide second, can be seen.
    CurtainDialog::Instance()->BlackToWhite([&] { shownInCallback = CurtainDialog::Instance()->IsVisble(); });
    rt.Step();
    EXPECT_TRUE(ui.IsShown(CURTAIN));
    rt.RunFor(0.6);
    EXPECT_TRUE(shownInCallback);
    EXPECT_FALSE(ui.IsShown(CURTAIN));
}

TEST_F(CurtainFixture, TheRoundTripCallsAtItsMiddleAndHidesAtItsEnd)
{
    CurtainDialog::Instance()->WhiteBlackWhite(Note("mid"), Note("end"));
    // Nothing has been called at 0.4 s, the middle has by 0.6 s and the end by 1.1 s, when the
    // panel is gone too.
    rt.RunFor(0.4);
    EXPECT_TRUE(calls.empty());
    rt.RunFor(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"mid"});
    EXPECT_TRUE(ui.IsShown(CURTAIN));
    rt.RunFor(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "end"}));
    EXPECT_FALSE(ui.IsShown(CURTAIN));
}

TEST(BaseSubDialog, ShowAndHideTellSubscribersOncePerChange)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* go = engine::SceneObject::Create("Sub");
    engine::RectTransform::Of(*go);
    BaseSubDialog sub;
    std::vector<bool> events;
    sub.BindSubDialog(go);
    engine::EventHandle handle = sub.SubscibeOnShowOrHideEvent([&](bool visible) { events.push_back(visible); });
    // Visibility of a sub-dialog lives in this group's alpha and raycast blocking. Binding alone
    // leaves it hidden, at alpha 0.
    auto* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(sub.IsVisble());

    // A Hide while hidden and a second Show change nothing, so the four calls down to the last
    // Hide give two events: true, then false.
    sub.Hide();
    sub.Show();
    sub.Show();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    sub.Hide();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    sub.UnsubscribeOnShowOrHideEvent(handle);
    // This show is a real change, yet the list stays at 2, so the handle did end the subscription.
    sub.Show();
    EXPECT_EQ(events.size(), 2u);
}

} // namespace

namespace {

constexpr const char* MESSAGE = "UICanvas_Top/MessagePanel";

// The message panel is bound in no scene's table either: a test binds it under the unused type.
struct MessageFixture : ::testing::Test
{
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui{rt};

    MessageFixture()
    {
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindDialog(UIDialogType::BackDialog, UICanvasType::Top, "MessagePanel",
                                          MessageDialog::Instance(), true);
        UIManager::Instance()->CheckPreload();
        rt.Step();
    }

    // Reads the alpha of the line, not of the panel: the panel stays shown while the line fades,
    // so IsShown cannot tell the two states apart.
    float ItemAlpha()
    {
        return ui.Find(std::string(MESSAGE) + "/MessageItemOnly")->GetComponent<engine::CanvasGroup>()->alpha;
    }
};

} // namespace

TEST_F(MessageFixture, ALineFadesInStaysAndFadesOutWhileThePanelStaysUp)
{
    MessageDialog::Instance()->ShowMsgOnly("Level 1-2 unlocked");
    rt.Step();
    EXPECT_TRUE(ui.IsShown(MESSAGE));
    EXPECT_EQ(ui.TextOf(std::string(MESSAGE) + "/MessageItemOnly"), "Level 1-2 unlocked");
    // One frame of the fade-in has already been played, hence a bound and not an exact 0.
    EXPECT_LT(ItemAlpha(), 0.2f) << "it starts faded out";
    rt.RunFor(0.6);
    EXPECT_FLOAT_EQ(ItemAlpha(), 1.0f);
    // 1.8 s after the message the clip is through and the line is back at alpha 0, the state the
    // second message starts from.
    rt.RunFor(1.2);
    EXPECT_FLOAT_EQ(ItemAlpha(), 0.0f) << "the clip fades it out again";

    MessageDialog::Instance()->ShowMsgMore("Second line");
    rt.RunFor(0.6);
    // ShowMsgMore writes into the same item that ShowMsgOnly used.
    EXPECT_EQ(ui.TextOf(std::string(MESSAGE) + "/MessageItemOnly"), "Second line");
    EXPECT_FLOAT_EQ(ItemAlpha(), 1.0f) << "a new line plays the clip again";
}
