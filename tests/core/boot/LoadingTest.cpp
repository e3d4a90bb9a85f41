/*
 * Checks the loading overlay apart from the boot flow: calls made without one, its tip and
 * progress while it shows, and how a newer overlay takes over from the kept one. BootOverlay loads
 * the boot scene file under another scene name and removes the FirstIn object, and the later cases
 * work on the overlay that is left.
 */
#include "core/boot/Loading.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace {

// The boot scene's overlay, made from the boot scene file.
engine::SceneObject* BootOverlay(engine::testing::TestRuntime& rt)
{
    engine::Assets::RegisterScene("OverlayOnly", "Scenes/Boot");
    rt.runtime().scenes().LoadScene("OverlayOnly");
    rt.Step();
    engine::SceneObject* first = engine::SceneObject::Find("FirstIn");
    if (first)
        engine::Destroy(first); // the overlay alone
    rt.Step();
    return Loading::Instance() ? &Loading::Instance()->gameObject() : nullptr;
}

TEST(Loading, ShowAndHideWithoutAnOverlayDoNothing)
{
    engine::testing::TestRuntime rt;
    Loading::Show();
    Loading::Hide();
    Loading::ShowError("nothing to show it on", [] {});
    EXPECT_EQ(Loading::Instance(), nullptr);
    EXPECT_FALSE(Loading::IsShowingError());
}

TEST(Loading, ShowsATipAndFillsAPercentAFrame)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* overlay = BootOverlay(rt);
    ASSERT_NE(overlay, nullptr);
    Loading::Hide();
    EXPECT_FALSE(overlay->activeSelf());
    Loading::Show();
    EXPECT_TRUE(overlay->activeSelf());
    const int tip = Loading::Instance()->tipId();
    EXPECT_GE(tip, Loading::FIRST_TIP_ID);
    EXPECT_LT(tip, Loading::FIRST_TIP_ID + Loading::TIP_COUNT);
    rt.Step(10);
    // The frames stepped before Hide and Show do not count: progress starts over and gains one
    // percent a frame, so ten frames give 10.
    EXPECT_FLOAT_EQ(Loading::Instance()->curProgress, 10.0f);
    rt.Step(120);
    EXPECT_FLOAT_EQ(Loading::Instance()->curProgress, 130.0f); // the bar stays full past 100
}

TEST(Loading, AnOverlayOfALaterSceneReplacesTheKeptOneAndIsKeptInItsTurn)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* first = BootOverlay(rt);
    ASSERT_NE(first, nullptr);
    engine::Ref<engine::SceneObject> kept = first;

    // A later scene with its own copy of the overlay.
    rt.runtime().scenes().LoadScene("OverlayOnly");
    // The newer overlay wins over the kept one, so a raw pointer taken before the load would
    // dangle; the Ref turns null instead.
    rt.Step(2);
    ASSERT_NE(Loading::Instance(), nullptr);
    EXPECT_FALSE(kept) << "the kept overlay is destroyed";
    engine::Ref<Loading> second = Loading::Instance();

    // The next scene has no overlay: the replacement serves it.
    engine::Assets::RegisterScene("Empty", "Scenes/Garage");
    rt.runtime().scenes().LoadScene("Empty");
    rt.Step(2);
    // This comparison would also hold if both sides were null, so the next line rules that out
    // before the overlay is used.
    EXPECT_EQ(Loading::Instance(), second.get());
    ASSERT_NE(Loading::Instance(), nullptr);
    Loading::Show();
    EXPECT_TRUE(Loading::Instance()->gameObject().activeInHierarchy());
}

} // namespace
