/*
 * Plays clips through an Animation component in a headless runtime and checks the pose written,
 * the events sent and the errors logged. The usual path is to add a clip, call Play, step the
 * runtime and compare the object's local position and the messages held by a Recorder on the same
 * object. Expected values follow from frame time multiplied by frame count. The usual 0.125 s adds
 * up without rounding, so a frame can land exactly on a clip's end.
 */
#include "AnimTestSupport.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animation.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using animtest::MoveX;
using animtest::Recorder;
using animtest::WithEvents;

namespace {

engine::testing::TestRuntimeOptions Frames(double frameTime)
{
    engine::testing::TestRuntimeOptions o;
    o.frameTime = frameTime;
    return o;
}

// A panel with an animation and a component that records what the animation sends it.
struct Rig
{
    // The runtime is built in the initialiser list, so it exists before the body creates the scene
    // object. No clip is added here; a test must call AddClip before Play.
    explicit Rig(double frameTime = 0.125) : rt(Frames(frameTime))
    {
        obj = SceneObject::Create("Panel");
        anim = obj->AddComponent<Animation>();
        rec = obj->AddComponent<Recorder>();
    }
    float X() const { return obj->transform().localPosition.x; }

    engine::testing::TestRuntime rt;
    SceneObject* obj;
    Animation* anim;
    Recorder* rec;
};

} // namespace

// The frame times give many small frames, two frames that land on the event times, one frame as
// long as the clip, and one three times as long. The result must be the same for each, so delivery
// has to depend on the span a frame covers, not on the time it lands on.
TEST(Animation, OnceClipFiresEachEventOnceEvenWhenFramesJumpPastThem)
{
    // 0.1 s clip with events at its middle (two of them) and at normalised time 1.
    for (double frame : {1.0 / 60.0, 0.05, 0.1, 0.3}) {
        Rig rig(frame);
        // Events 1 and 11 share the time 0.05, so the expected list also fixes their order: first
        // given, first sent.
        auto clip = WithEvents(MoveX("Show", 0.1f, 0.0f, 1.0f), {{0.05f, 1}, {0.05f, 11}, {0.1f * 1.0f, 2}});
        rig.anim->AddClip(clip);
        rig.anim->Play("Show");
        ASSERT_TRUE(rig.rt.RunUntil([&] { return !rig.anim->isPlaying(); }, 100)) << frame;
        EXPECT_EQ(rig.rec->Ints(), (std::vector<int>{1, 11, 2})) << "frame " << frame;
        EXPECT_FLOAT_EQ(rig.X(), 1.0f) << "the end pose stays, frame " << frame;
        rig.rt.Step(20);
        EXPECT_EQ(rig.rec->received.size(), 3u) << "nothing after the end, frame " << frame;
    }
}

TEST(Animation, EndEventFiresInTheFrameThatReachesTheEnd)
{
    // Seven frames bring the clip to 7 * 0.125 = 0.875, short of the event at 1.0. Frame 8 reaches
    // 1.0 exactly and must both send the event and stop playback; waiting for a time beyond the
    // end would be a frame late.
    Rig rig(0.125);
    rig.anim->AddClip(WithEvents(MoveX("Show", 1.0f, 0.0f, 1.0f), {{1.0f, 7}}));
    rig.anim->Play("Show");
    rig.rt.Step(7);
    EXPECT_TRUE(rig.rec->received.empty());
    EXPECT_TRUE(rig.anim->IsPlaying("Show"));
    EXPECT_FLOAT_EQ(rig.anim->GetState("Show")->normalizedTime(), 0.875f);
    rig.rt.Step();
    ASSERT_EQ(rig.rec->received.size(), 1u);
    EXPECT_EQ(rig.rec->received[0].name, "OnEvent");
    EXPECT_EQ(rig.rec->received[0].frame, 8u);
    EXPECT_FALSE(rig.anim->isPlaying());
}

TEST(Animation, LoopingClipFiresEachEventOncePerLoop)
{
    // Events at 0, the middle and the end of a 0.5 s loop, watched for about 2.1 s: the start
    // event fires at 0, 0.5, 1, 1.5 and 2; the end event at 0.5, 1, 1.5 and 2.
    for (auto [frame, frames] : {std::pair{1.0 / 60.0, 126}, {0.125, 17}, {0.3, 7}}) {
        // The runs last 126 / 60 = 2.1 s, 17 * 0.125 = 2.125 s and 7 * 0.3 = 2.1 s. The middle
        // event fires at 0.25, 0.75, 1.25 and 1.75; its next time, 2.25, is not reached.
        Rig rig(frame);
        rig.anim->AddClip(
            WithEvents(MoveX("Spin", 0.5f, 0.0f, 1.0f, WrapMode::Loop), {{0.0f, 0}, {0.25f, 1}, {0.5f, 2}}));
        rig.anim->Play("Spin");
        rig.rt.Step(frames);
        std::vector<int> ids = rig.rec->Ints();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 0), 5) << frame;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 4) << frame;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 4) << frame;
        // A pass's end comes before the next pass's start, and no frame repeats an event.
        for (std::size_t i = 1; i < rig.rec->received.size(); ++i) {
            // The longest frame, 0.3 s, is shorter than the 0.5 s loop, so a frame can't meet one
            // event twice. The frame from 0.3 to 0.6 s sends 2 for the end, then 0 for the new
            // start.
            const auto& a = rig.rec->received[i - 1];
            const auto& b = rig.rec->received[i];
            EXPECT_FALSE(a.frame == b.frame && a.arg == b.arg) << frame;
        }
        EXPECT_TRUE(rig.anim->IsPlaying("Spin"));
    }
}

TEST(Animation, UnscaledPlaybackRunsAndFiresWhileTheGameIsPaused)
{
    Rig rig(0.125);
    auto clip = WithEvents(MoveX("Popup_In", 1.0f, 0.0f, 4.0f), {{0.5f, 1}, {1.0f, 2}});
    SceneObject* paused = SceneObject::Create("World");
    auto* world = paused->AddComponent<Animation>();
    auto* worldRec = paused->AddComponent<Recorder>();
    world->AddClip(clip);
    rig.anim->AddClip(clip);
    rig.anim->useUnscaledTime = true;

    // Frames still pass at scale 0, but game time stands still. On unscaled time 4 frames give 0.5
    // s and x = 0.5 * 4 = 2, while the other component counts as playing, stays at time 0 and
    // sends nothing.
    Time::SetTimeScale(0.0f);
    rig.anim->Play("Popup_In");
    world->Play("Popup_In");
    rig.rt.Step(4);
    EXPECT_FLOAT_EQ(rig.X(), 2.0f);
    rig.rt.Step(4);
    EXPECT_EQ(rig.rec->Ints(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(rig.anim->isPlaying());

    EXPECT_TRUE(world->IsPlaying("Popup_In"));
    EXPECT_EQ(world->GetState("Popup_In")->time(), 0.0f);
    EXPECT_TRUE(worldRec->received.empty());
}

TEST(Animation, CrossFadeBlendsTheTwoPosesByWeight)
{
    Rig rig(0.125);
    rig.anim->AddClip(MoveX("Left", 1.0f, 0.0f, 0.0f, WrapMode::Loop));
    rig.anim->AddClip(MoveX("Right", 1.0f, 10.0f, 10.0f, WrapMode::Loop));
    rig.anim->Play("Left");
    rig.rt.Step();
    EXPECT_FLOAT_EQ(rig.X(), 0.0f);

    // Both clips hold a constant x, so the result shows the weights alone. Two frames of the 1 s
    // fade give weight 0.25 and x = 0.75 * 0 + 0.25 * 10 = 2.5. Left plays on until the fade
    // completes at frame 8.
    rig.anim->CrossFade("Right", 1.0f);
    rig.rt.Step(2);
    EXPECT_NEAR(rig.X(), 2.5f, 1e-4f);
    EXPECT_NEAR(rig.anim->GetState("Right")->weight(), 0.25f, 1e-6f);
    rig.rt.Step(2);
    EXPECT_NEAR(rig.X(), 5.0f, 1e-4f);
    EXPECT_TRUE(rig.anim->IsPlaying("Left"));
    rig.rt.Step(4);
    EXPECT_FLOAT_EQ(rig.X(), 10.0f);
    EXPECT_FALSE(rig.anim->IsPlaying("Left"));
    EXPECT_TRUE(rig.anim->IsPlaying("Right"));
}

TEST(Animation, MissingPathOrPropertyIsOneErrorAndTheRestStillPlays)
{
    Rig rig;
    SceneObject* title = SceneObject::Create("Title", &rig.obj->transform());
    auto clip = MoveX("Panel_In", 1.0f, 0.0f, 8.0f);
    // Two curves on one missing path must give one error; with the one for localScale.w that makes
    // the 2 expected below. The remaining curves still run: at 4 * 0.125 = 0.5 s x is 4 and the
    // title's y is 2.
    clip->AddCurve("Title/Icon", "localScale.x", AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}});
    clip->AddCurve("Title/Icon", "localScale.y", AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}});
    clip->AddCurve("Title", "localScale.w", AnimationCurve{{0.0f, 0.0f}});
    clip->AddCurve("Title", "localPosition.y", AnimationCurve{{0.0f, 0.0f}, {1.0f, 4.0f}});
    rig.anim->AddClip(clip);
    rig.anim->Play("Panel_In");
    rig.rt.Step(4);

    EXPECT_EQ(rig.rt.log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(rig.rt.log().Contains("clip 'Panel_In' animates missing path 'Title/Icon'", LogLevel::Error));
    EXPECT_TRUE(rig.rt.log().Contains("unknown property 'localScale.w'", LogLevel::Error));
    EXPECT_FLOAT_EQ(rig.X(), 4.0f);
    EXPECT_FLOAT_EQ(title->transform().localPosition.y, 2.0f);
}

TEST(Animation, ClipCopyKeepsAddedEventsOnItsOwnObject)
{
    Rig rig;
    SceneObject* other = SceneObject::Create("Other");
    auto* otherAnim = other->AddComponent<Animation>();
    auto* otherRec = other->AddComponent<Recorder>();
    auto shared = WithEvents(MoveX("Show", 0.5f, 0.0f, 1.0f), {{0.5f, 1}});
    rig.anim->AddClip(shared);
    otherAnim->AddClip(shared);

    // Puts a copy in place of this component's clip and returns it, while otherAnim keeps the
    // shared one. This has to come before AddEvent, or the new event would go into the clip that
    // both objects play.
    auto own = rig.anim->MakeClipUnique("Show");
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(rig.anim->GetClip("Show"), own);
    own->AddEvent({0.25f, "DoEvent", 42});

    rig.anim->Play("Show");
    otherAnim->Play("Show");
    rig.rt.Step(8);
    EXPECT_EQ(rig.rec->Count("DoEvent"), 1);
    EXPECT_EQ(rig.rec->Count("OnEvent"), 1);
    EXPECT_EQ(otherRec->Count("DoEvent"), 0);
    EXPECT_EQ(otherRec->Count("OnEvent"), 1);
    EXPECT_EQ(shared->events().size(), 1u);
}

namespace {
// Reacts to the first event by running an action on the animation.
class Reactor : public Component
{
public:
    std::function<void()> action;
    std::vector<int> seen;
    bool OnMessage(std::string_view, const MessageArg& arg) override
    {
        seen.push_back(std::get<int>(arg));
        // The action is moved out of the member before it runs. Otherwise an action that calls
        // Play would run again at the new pass's first event and restart the clip endlessly.
        if (action)
            std::exchange(action, nullptr)();
        return true;
    }
};
} // namespace

TEST(Animation, HandlersMayStopRestartOrChangeEventsMidDelivery)
{
    // Both events sit at the clip's end and fall due in the same frame, so the handler of the
    // first runs while the second is still waiting.
    auto clip = [] { return WithEvents(MoveX("Show", 0.5f, 0.0f, 1.0f), {{0.5f, 1}, {0.5f, 2}}); };
    {
        engine::testing::TestRuntime rt(Frames(0.125));
        SceneObject* o = SceneObject::Create("A");
        auto* anim = o->AddComponent<Animation>();
        auto* r = o->AddComponent<Reactor>();
        anim->AddClip(clip());
        r->action = [&] { anim->Stop(); };
        anim->Play("Show");
        rt.Step(8);
        EXPECT_EQ(r->seen, (std::vector<int>{1})) << "stopped: the second event is dropped";
    }
    {
        engine::testing::TestRuntime rt(Frames(0.125));
        SceneObject* o = SceneObject::Create("A");
        auto* anim = o->AddComponent<Animation>();
        auto* r = o->AddComponent<Reactor>();
        anim->AddClip(clip());
        // Play inside the handler starts a new pass at time 0, so the old pass must drop its
        // second event and must not stop the restarted state. Four more frames take the new pass
        // to 0.5 s, and with the action used up both 1 and 2 arrive.
        r->action = [&] { anim->Play("Show"); };
        anim->Play("Show");
        rt.Step(4);
        EXPECT_EQ(r->seen, (std::vector<int>{1}));
        EXPECT_TRUE(anim->IsPlaying("Show")) << "restarted, not stopped by the old end";
        rt.Step(4);
        EXPECT_EQ(r->seen, (std::vector<int>{1, 1, 2}));
    }
    {
        engine::testing::TestRuntime rt(Frames(0.125));
        SceneObject* o = SceneObject::Create("A");
        auto* anim = o->AddComponent<Animation>();
        auto* r = o->AddComponent<Reactor>();
        anim->AddClip(clip());
        // The test holds no reference to this clip, so removing it may release the last one in the
        // middle of delivering its events.
        r->action = [&] { anim->RemoveClip("Show"); };
        anim->Play("Show");
        rt.Step(8);
        EXPECT_EQ(r->seen, (std::vector<int>{1}));
        EXPECT_EQ(anim->GetClipCount(), 0);
    }
    {
        engine::testing::TestRuntime rt(Frames(0.125));
        SceneObject* o = SceneObject::Create("A");
        auto* anim = o->AddComponent<Animation>();
        auto* r = o->AddComponent<Reactor>();
        auto c = clip();
        anim->AddClip(c);
        anim->Play("Show");
        rt.Step(2);
        // The clip stands at 0.25 s. The event added at 0.375 fires one frame later and the
        // cleared ones at 0.5 must not, so playback can't rely on an event list captured at Play.
        c->ClearEvents();
        c->AddEvent({0.375f, "Late", 5});
        rt.Step(6);
        EXPECT_EQ(r->seen, (std::vector<int>{5})) << "events changed at run time";
    }
}

TEST(Animation, DegenerateClipsNeitherHangNorProduceNaN)
{
    Rig rig(0.125);
    // With length 0 the start and the end coincide: one step sends both events, even the one set
    // at 3.0, and then stops.
    auto flash = WithEvents(std::make_shared<AnimationClip>("Flash", 0.0f), {{0.0f, 1}, {3.0f, 2}});
    flash->AddCurve("", "localPosition.x", AnimationCurve{{0.0f, 3.0f}});
    auto still = WithEvents(std::make_shared<AnimationClip>("Still", NAN, WrapMode::Loop), {{NAN, 9}});
    // Only the key {0, 2} has two finite numbers. The other two must not affect the curve, so y
    // ends at 2.
    still->AddCurve("", "localPosition.y", AnimationCurve{{{NAN, 1.0f}, {0.0f, 2.0f}, {1.0f, NAN}}});
    rig.anim->AddClip(flash);
    rig.anim->AddClip(still);

    rig.anim->Play("Flash");
    rig.rt.Step();
    EXPECT_EQ(rig.rec->Ints(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(rig.anim->isPlaying());
    EXPECT_FLOAT_EQ(rig.X(), 3.0f);

    rig.anim->Play("Still");
    rig.anim->GetState("Still")->speed = NAN;
    rig.rt.Step(5);
    rig.anim->GetState("Still")->speed = 1e30f;
    rig.rt.Step(5);
    // The jump starts the clip again and sends 9 a second time. The 4 events counted below are 1
    // and 2 from Flash, 9 from Play and 9 from here.
    rig.anim->GetState("Still")->SetNormalizedTime(INFINITY);
    rig.rt.Step();
    EXPECT_TRUE(rig.anim->IsPlaying("Still"));
    // Once per start of the clip without length: Play, and the jump of SetNormalizedTime.
    EXPECT_EQ(rig.rec->Count("OnEvent"), 4);
    EXPECT_FLOAT_EQ(rig.obj->transform().localPosition.y, 2.0f);
    EXPECT_TRUE(std::isfinite(rig.anim->GetState("Still")->normalizedTime()));
}

TEST(Animation, EulerCurvePastNinetyDegreesKeepsItsAxis)
{
    Rig rig(0.125);
    auto flip = std::make_shared<AnimationClip>("Flip", 1.0f);
    flip->AddCurve("", "localEulerAngles.x", AnimationCurve{{0.0f, 0.0f}, {1.0f, 180.0f}});
    rig.anim->AddClip(flip);
    rig.anim->Play("Flip");
    // Six frames are 0.75 s, so the curve gives 0.75 * 180 = 135 degrees. Different Euler angles
    // can describe the same rotation, so the check measures the angle between the two rotations
    // instead of comparing x values.
    rig.rt.Step(6);
    const Quaternion expected = Quaternion::Euler(135.0f, 0.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(rig.obj->transform().localRotation, expected), 0.1f);
}

TEST(Animation, SampleWritesAPoseWithoutPlaying)
{
    Rig rig;
    rig.anim->AddClip(WithEvents(MoveX("Show", 1.0f, 0.0f, 10.0f), {{0.0f, 1}}));
    EXPECT_TRUE(rig.anim->Sample("Show", 0.3f));
    EXPECT_FLOAT_EQ(rig.X(), 3.0f);
    EXPECT_FALSE(rig.anim->isPlaying());

    rig.anim->Play("Show");
    rig.anim->GetState("Show")->SetNormalizedTime(0.6f);
    // Without arguments Sample uses the states' present times: 0.6 gives x = 6. This test never
    // steps the runtime, so the event at 0 stays unsent even after Play.
    rig.anim->Sample();
    EXPECT_FLOAT_EQ(rig.X(), 6.0f);
    EXPECT_TRUE(rig.rec->received.empty()) << "sampling fires no events";
    EXPECT_FALSE(rig.anim->Sample("Nope", 0.0f));
    EXPECT_FALSE(rig.anim->Play("Nope"));
    EXPECT_TRUE(rig.rt.log().Contains("no clip 'Nope'", LogLevel::Warning));
}

namespace {
class Gauge : public Component
{
public:
    float level = 0.0f;
};

const bool s_gauge = AnimatedProperties::Register(
    "Gauge.level", {{},
                    [](SceneObject& o, float* v) {
                        // The setter below uses the component without a null check, so it relies
                        // on this false result to keep objects without a Gauge away from it.
                        auto* g = o.GetComponent<Gauge>();
                        if (g)
                            v[0] = g->level;
                        return g != nullptr;
                    },
                    [](SceneObject& o, const float* v) { o.GetComponent<Gauge>()->level = v[0]; }});
} // namespace

TEST(Animation, RegisteredPropertiesAndChannelsReachComponents)
{
    ASSERT_TRUE(s_gauge);
    Rig rig(0.125);
    auto* gauge = rig.obj->AddComponent<Gauge>();
    SceneObject::Create("Bare", &rig.obj->transform());
    auto clip = std::make_shared<AnimationClip>("Fill", 1.0f);
    clip->AddCurve("", "Gauge.level", AnimationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}});
    clip->AddCurve("Bare", "Gauge.level", AnimationCurve{{0.0f, 0.0f}});
    // The value is sent to components as a float message named glow, once per frame, hence 2
    // messages after two frames. At 0.25 s it is 2 - 0.25 * 2 = 1.5.
    clip->AddCurve("", "channel:glow", AnimationCurve{{0.0f, 2.0f}, {1.0f, 0.0f}});
    rig.anim->AddClip(clip);
    rig.anim->Play("Fill");
    rig.rt.Step(2);

    EXPECT_FLOAT_EQ(gauge->level, 0.25f);
    ASSERT_EQ(rig.rec->Count("glow"), 2);
    EXPECT_FLOAT_EQ(std::get<float>(rig.rec->received.back().arg), 1.5f);
    EXPECT_TRUE(rig.rt.log().Contains("object at path 'Bare' has no 'Gauge.level'", LogLevel::Error));
    EXPECT_FALSE(AnimatedProperties::Register(
        "Gauge.level", {{}, [](SceneObject&, float*) { return true; }, [](SceneObject&, const float*) {}}));
}

TEST(Animation, ActiveFlagCurveShowsAndHidesAChild)
{
    Rig rig(0.125);
    SceneObject* badge = SceneObject::Create("Badge", &rig.obj->transform());
    badge->SetActive(false);
    auto clip = std::make_shared<AnimationClip>("Blink", 1.0f);
    // Two keys at 0.5 make a jump from 0 to 1. Frame 3 stands at 0.375 and reads 0; frame 4 lands
    // exactly on 0.5, where the later key must win.
    clip->AddCurve("Badge", "active", AnimationCurve{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    rig.anim->AddClip(clip);
    rig.anim->Play("Blink");
    rig.rt.Step(3);
    EXPECT_FALSE(badge->activeSelf());
    rig.rt.Step(1);
    EXPECT_TRUE(badge->activeSelf());
}
