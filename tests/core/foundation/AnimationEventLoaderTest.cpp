#include "core/foundation/AnimationEventLoader.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    loader->AddEvent(nullptr, 1.0f, [&] { calls.push_back("none"); });
    EXPECT_TRUE(asset->events().empty());

    const auto copy = anim->GetClip("Fade");
    EXPECT_EQ(AnimationEventLoader::BuildBind(*anim, true), loader);
    EXPECT_EQ(anim->GetClip("Fade"), copy) << "bound once, copied once";

    anim->Play("Fade");
    rt.RunFor(0.6);
    EXPECT_EQ(calls, std::vector<std::string>{"half"});
    rt.RunFor(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "end 1", "end 2"}));
}

TEST_F(LoaderFixture, RemovingAClipsEventsRemovesTheClipsOwnToo)
{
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

} // namespace
