/*
 * Plays clips through UtilsTools::Play and gives animation components clip copies of their own,
 * both on the headless runtime. The play tests share a fixture that freezes game time and hands
 * Play to the TimerManager hub as a routine, so frames have to be stepped before anything moves or
 * completes. The copy tests compare pointers to tell a copy from the shared clip, and read the log
 * for names that clash or are not found.
 */
#include "core/foundation/TimerManager.h"
#include "core/foundation/UtilsTools.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

// Tenths of a second keep the frame counts readable: five steps are half a second, ten are the
// whole of a one-second clip.
TestRuntimeOptions TenFps()
{
    TestRuntimeOptions o;
    o.frameTime = 0.1;
    return o;
}

// A clip that moves its object from x 0 to x 10 over `length` seconds.
std::shared_ptr<AnimationClip> Slide(const char* name, float length, WrapMode wrap = WrapMode::Once)
{
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    // The position grows evenly, so X() tells the time within the clip: on a one-second clip 4.0
    // means 0.4 s.
    clip->AddCurve("", "localPosition.x", AnimationCurve{{0.0f, 0.0f}, {length, 10.0f}});
    return clip;
}

// The runtime is built in the initialiser list, before the constructor body creates objects in it.
// object and animation are plain pointers that the fixture does not delete.
struct PopUp
{
    PopUp() : rt(TenFps())
    {
        object = SceneObject::Create("PopUp");
        animation = object->AddComponent<Animation>();
        animation->AddClip(Slide("PopUp_In", 1.0f));
        animation->AddClip(Slide("PopUp_Loop", 1.0f, WrapMode::Loop));
        // The hub is fetched and one frame is run before the freeze, so that its updates are
        // already under way when a test hands it a routine.
        TimerManager::Instance();
        rt.Step();
        Time::SetTimeScale(0.0f); // the game is frozen behind the pop-up
    }
    void Play(const char* clip, bool useTimeScale = false)
    {
        // The completion captures this, so the fixture has to outlive the routine. It notes the
        // frame number rather than a flag, which lets a test check the exact frame.
        TimerManager::Instance()->StartRoutine(
            UtilsTools::Play(animation, clip, useTimeScale, [this] { completedAt = int(Time::frameCount()); }));
    }
    float X() const { return object->transform().localPosition.x; }

    TestRuntime rt;
    SceneObject* object = nullptr;
    Animation* animation = nullptr;
    // Stays -1 until a completion has run.
    int completedAt = -1;
};

} // namespace

TEST(UtilsToolsPlay, ClipRunsOnRealTimeWhileTheGameIsFrozen)
{
    PopUp p;
    p.Play("PopUp_In");
    p.rt.Step(5);
    EXPECT_NEAR(p.X(), 5.0f, 1e-3f) << "half a real second in";
    EXPECT_TRUE(p.animation->IsPlaying("PopUp_In"));
    p.rt.Step(5);
    EXPECT_NEAR(p.X(), 10.0f, 1e-3f);
    EXPECT_FALSE(p.animation->IsPlaying("PopUp_In")) << "stopped after one real second";
    EXPECT_EQ(p.completedAt, -1) << "the completion waits one more frame";
    // Two frames follow, yet the completion must carry the number of the first one, so finishing a
    // frame late would fail too.
    const int stoppedAt = int(Time::frameCount());
    p.rt.Step(2);
    EXPECT_EQ(p.completedAt, stoppedAt + 1);
}

TEST(UtilsToolsPlay, LoopingAndScaledAndVanishingClips)
{
    {
        PopUp p;
        p.Play("PopUp_Loop");
        p.rt.Step(25);
        // Each pass shows its end pose, then starts again from 0: 11 frames a pass.
        EXPECT_NEAR(p.X(), 4.0f, 1e-3f) << "0.4 s into its third pass";
        EXPECT_TRUE(p.animation->IsPlaying("PopUp_Loop"));
        p.animation->Stop("PopUp_Loop");
        p.rt.Step(3);
        EXPECT_GE(p.completedAt, 0) << "a loop ends when it is stopped";
    }
    {
        PopUp p;
        p.Play("PopUp_In", true);
        p.rt.Step(20);
        EXPECT_EQ(p.X(), 0.0f) << "on game time it holds while the game is frozen";
        EXPECT_TRUE(p.animation->IsPlaying("PopUp_In")) << "started";
        Time::SetTimeScale(1.0f);
        // Thirteen frames are 1.3 s, longer than the clip, so a completion that was merely late
        // would have shown up by now.
        p.rt.Step(13);
        EXPECT_EQ(p.completedAt, -1) << "on game time the clip is only started";
    }
    {
        PopUp p;
        p.Play("PopUp_In");
        p.rt.Step(3);
        p.animation->RemoveClip("PopUp_In");
        // The clip went away 0.3 s in; fifteen more frames reach well past the point where it
        // would have completed.
        p.rt.Step(15);
        EXPECT_EQ(p.completedAt, -1) << "no completion for a clip that went away";

        p.Play("PopUp_Loop");
        p.rt.Step(3);
        // The fixture's object and animation pointers must not be used once this has taken effect,
        // so just completedAt is read afterwards.
        Destroy(p.object);
        p.rt.Step(15);
        EXPECT_EQ(p.completedAt, -1) << "nor for an animation that went away";
    }
}

TEST(UtilsTools, AnimationGetsItsOwnClips)
{
    TestRuntime rt;
    auto in = Slide("In", 1.0f), out = Slide("Out", 1.0f);
    Animation* first = SceneObject::Create("First")->AddComponent<Animation>();
    Animation* second = SceneObject::Create("Second")->AddComponent<Animation>();
    // Both components start out with the very same clip objects, which is what makes a change to
    // one visible in the other.
    for (Animation* a : {first, second}) {
        a->AddClip(in);
        a->AddClip(out);
    }

    // With false, just the named clip is copied; with true, as further down, the whole set is.
    UtilsTools::RebuildInstantiateAnimationClips(*first, false, "Out");
    EXPECT_EQ(first->GetClip("In"), in);
    ASSERT_NE(first->GetClip("Out"), out);
    EXPECT_EQ(first->GetClip("Out")->name, "Out");
    first->GetClip("Out")->AddEvent({0.5f, "OnHalf", 1});
    EXPECT_TRUE(out->events().empty()) << "the other object's clip is untouched";

    UtilsTools::RebuildInstantiateAnimationClips(*second, true);
    EXPECT_NE(second->GetClip("In"), in);
    EXPECT_NE(second->GetClip("Out"), out);
    // The copies keep their names and their order, so lookups by name go on working.
    EXPECT_EQ(second->ClipNames(), (std::vector<std::string>{"In", "Out"}));

    UtilsTools::RebuildInstantiateAnimationClips(*second, false, "Missing");
    EXPECT_TRUE(rt.log().Contains("no clip 'Missing'", LogLevel::Warning));
}

TEST(UtilsTools, AnimatorGetsItsOwnClipsThroughAnOverride)
{
    TestRuntime rt;
    // The two clips named Idle differ in length, 1 s and 2 s, so the length of a copy tells which
    // of them it was made from.
    auto run = Slide("Run", 1.0f, WrapMode::Loop), idle = Slide("Idle", 1.0f), otherIdle = Slide("Idle", 2.0f);
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Body";
    // Run and Sprint share one clip, which is harmless. Idle and Rest use different clips of the
    // same name, and an override looked up by name can stand for just one of them, hence the
    // single error expected below.
    controller->states = {
        {"Run", run, 1.0f, {}}, {"Sprint", run, 2.0f, {}}, {"Idle", idle, 1.0f, {}}, {"Rest", otherIdle, 1.0f, {}}};
    Animator* animator = SceneObject::Create("Body")->AddComponent<Animator>();
    animator->SetController(controller);

    UtilsTools::RebuildInstantiateAnimatorClips(*animator, true);
    // The cast gives null if the animator still plays its plain controller, so the assertion has
    // to come before any use of copies.
    auto copies = std::dynamic_pointer_cast<const AnimatorOverrideController>(animator->controller());
    ASSERT_TRUE(copies);
    EXPECT_EQ(copies->baseController(), controller);
    const auto runCopy = copies->GetOverride("Run");
    ASSERT_TRUE(runCopy);
    EXPECT_NE(runCopy, run);
    EXPECT_EQ(runCopy->name, "Run");
    EXPECT_NE(copies->GetOverride("Idle"), idle);
    EXPECT_EQ(copies->GetOverride("Idle")->length(), idle->length()) << "the first of the two clips named Idle";
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u) << "a clip shared by two states is no clash";
    EXPECT_TRUE(rt.log().Contains("存在同名的动画片段：Idle", LogLevel::Error));
    EXPECT_EQ(animator->currentStateName(), "Run") << "the controller was set anew";

    // Only one clip, on an animator that already plays copies: the copy is of what it plays.
    UtilsTools::RebuildInstantiateAnimatorClips(*animator, false, "Run");
    auto again = std::dynamic_pointer_cast<const AnimatorOverrideController>(animator->controller());
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetOverride("Run"), runCopy);
    // The second rebuild must carry over the copies made earlier; starting again from the base
    // controller would bring back the shared Idle clip.
    EXPECT_EQ(again->ResolveClip(idle), copies->GetOverride("Idle")) << "the other clips are as before";
    EXPECT_EQ(again->GetOverride("Run")->length(), 1.0f);

    UtilsTools::RebuildInstantiateAnimatorClips(*animator, false, "Jump");
    EXPECT_TRUE(rt.log().Contains("plays no clip 'Jump'", LogLevel::Warning));
}
