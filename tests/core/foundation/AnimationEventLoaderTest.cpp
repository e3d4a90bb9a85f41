/*
 * Checks the two loaders that run callbacks at a chosen share of a clip, one for Animation and one
 * for Animator. BuildBind attaches a loader and gives the object its own copies of the clips, so
 * events added through it do not reach the shared ones. AddEvent puts an event with a numeric id
 * on the copy, and when the clip plays past it, DoEvent runs the callback kept under that id. Bind
 * first and fetch the clip afterwards, since the clip fetched before is not the one being played.
 */
#include "core/foundation/AnimationEventLoader.h"
#include "core/foundation/AnimatorEventLoader.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// An object with a single clip named Fade. The clip lasts one second, so a share of the clip
// equals the time in seconds. The asset is kept to show whether a test has changed the shared
// clip.
struct LoaderFixture : ::testing::Test
{
    engine::testing::TestRuntime rt;
    std::shared_ptr<engine::AnimationClip> asset = std::make_shared<engine::AnimationClip>("Fade", 1.0f);
    engine::Animation* anim = nullptr;

    LoaderFixture()
    {
        anim = engine::SceneObject::Create("Fader")->AddComponent<engine::Animation>();
        anim->AddClip(asset);
    }
};

TEST_F(LoaderFixture, CallbacksRunAtTheirShareOfTheClipOnThisObjectOnly)
{
    std::vector<std::string> calls;
    AnimationEventLoader* loader = AnimationEventLoader::BuildBind(*anim, true);
    EXPECT_NE(anim->GetClip("Fade"), asset) << "the object plays its own copy";
    loader->AddEvent(anim->GetClip("Fade"), 0.5f, [&] { calls.push_back("half"); });
    loader->AddEvent(anim->GetClip("Fade"), 1.0f, [&] { calls.push_back("end 1"); });
    loader->AddEvent(anim->GetClip("Fade"), 1.0f, [&] { calls.push_back("end 2"); });
    // A null clip is accepted and its callback is not run, so callers need not check that the clip
    // exists.
    loader->AddEvent(nullptr, 1.0f, [&] { calls.push_back("none"); });
    EXPECT_TRUE(asset->events().empty());

    const auto copy = anim->GetClip("Fade");
    EXPECT_EQ(AnimationEventLoader::BuildBind(*anim, true), loader);
    EXPECT_EQ(anim->GetClip("Fade"), copy) << "bound once, copied once";

    anim->Play("Fade");
    // 0.6 seconds is past the half but short of the end; the next 0.5 carries the time to 1.1,
    // past the end. Callbacks at the same time run in the order they were added.
    rt.RunFor(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    rt.RunFor(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "end 1", "end 2"}));
}

TEST_F(LoaderFixture, RemovingAClipsEventsRemovesTheClipsOwnToo)
{
    // This event goes on the asset before the bind, so the copy is made from a clip that already
    // has an event of its own.
    asset->AddEvent({0.2f, "Designer", 0});
    AnimationEventLoader* loader = AnimationEventLoader::BuildBind(*anim, true);
    bool ran = false;
    loader->AddEvent(anim->GetClip("Fade"), 0.5f, [&] { ran = true; });
    loader->RemoveClipEvent(anim->GetClip("Fade"));
    EXPECT_TRUE(anim->GetClip("Fade")->events().empty());
    anim->Play("Fade");
    rt.RunFor(1.2);
    EXPECT_FALSE(ran);
}

TEST_F(LoaderFixture, EventIdsCountUpFromTheSmallestIntUntilEverythingIsRemoved)
{
    AnimationEventLoader* loader = AnimationEventLoader::BuildBind(*anim, true);
    const auto clip = anim->GetClip("Fade");
    loader->AddEvent(clip, 0.25f, [] {});
    loader->AddEvent(clip, 0.75f, [] {});
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "DoEvent");
    EXPECT_EQ(clip->events()[0].intParameter, INT_MIN);
    EXPECT_EQ(clip->events()[1].intParameter, INT_MIN + 1);
    EXPECT_FLOAT_EQ(clip->events()[1].time, 0.75f);
    // Asking for an id uses it up: two events took INT_MIN and INT_MIN + 1, and this call takes
    // the next.
    EXPECT_EQ(loader->GetEventId(), INT_MIN + 2) << "the next id, handed out";

    int calls = 0;
    // An id without a callback is ignored, both here and after RemoveAllEvent below.
    loader->DoEvent(INT_MIN + 5);
    loader->RemoveAllEvent();
    EXPECT_TRUE(clip->events().empty());
    loader->DoEvent(INT_MIN);
    loader->AddEvent(clip, 0.5f, [&] { ++calls; });
    EXPECT_EQ(clip->events().back().intParameter, INT_MIN) << "the counter starts again";
    // INT_MIN now belongs to the new callback. The call before it was added ran nothing, so the
    // count is 1.
    loader->DoEvent(INT_MIN);
    EXPECT_EQ(calls, 1);
}

TEST(AnimatorEventLoader, CallbacksOnTheStatesOwnCopiesAndRemovalOfOneId)
{
    engine::testing::TestRuntime rt;
    auto walk = std::make_shared<engine::AnimationClip>("Walk", 1.0f, engine::WrapMode::Loop);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Body";
    controller->states = {{"Walk", walk, 1.0f, {}}};
    engine::Animator* animator = engine::SceneObject::Create("Body")->AddComponent<engine::Animator>();
    animator->SetController(controller);

    AnimatorEventLoader* loader = AnimatorEventLoader::BuildBind(*animator, true);
    EXPECT_EQ(AnimatorEventLoader::BuildBind(*animator, true), loader);
    // Binding puts an override controller in place of the one set above. The animator's own copy
    // of the clip has to be taken from there, because walk is still the shared clip.
    auto copies = std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(animator->controller());
    ASSERT_TRUE(copies);
    const auto own = copies->GetOverride("Walk");
    ASSERT_TRUE(own);
    ASSERT_NE(own, walk);

    std::vector<std::string> calls;
    loader->AddEvent(own, 0.5f, [&] { calls.push_back("step"); });
    loader->AddEvent(own, 0.9f, [&] { calls.push_back("land"); });
    EXPECT_TRUE(walk->events().empty()) << "the shared clip is untouched";
    rt.RunFor(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"step", "land"}));

    // INT_MIN is the id of the first event, "step". Its callback goes but the event stays, so on
    // the next round of the looping clip the event fires without effect and just "land" is heard.
    loader->RemoveEventForEventId(INT_MIN);
    EXPECT_EQ(own->events().size(), 2u) << "the event stays on the clip";
    calls.clear();
    rt.RunFor(1.0);
    EXPECT_EQ(calls, std::vector<std::string>{"land"});

    loader->RemoveClipEvent(own);
    EXPECT_TRUE(own->events().empty());
    calls.clear();
    rt.RunFor(1.0);
    EXPECT_TRUE(calls.empty());
}

} // namespace
