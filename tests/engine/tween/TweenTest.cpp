/*
 * Checks single tweens from creation to kill: timing, callbacks, loops, value types, odd
 * durations, errors, and control by id or target. Most tests tween a plain float through a getter
 * and setter, step the runtime in quarter-second frames, and compare the value with a number that
 * follows from linear motion. Callback order is checked by recording names in a list. A finished
 * tween is killed unless told otherwise, so the kill callback normally closes that list.
 */
#include "engine/tween/Tween.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

// Quarter-second frames: exact in binary, so tween times land on frames.
TestRuntimeOptions QuarterFrames()
{
    TestRuntimeOptions o;
    o.frameTime = 0.25;
    return o;
}

// A float behind a getter and setter, counting writes.
struct Value
{
    float v = 0;
    int writes = 0;

    // Both lambdas capture this, so the object must not move or go away while the tween can still
    // run. Linear easing overrides the default, which keeps expected values simple: a quarter of
    // the time is a quarter of the way.
    Tween To(float end, float duration)
    {
        return Tween::To([this] { return v; },
                         [this](float x) {
                             v = x;
                             ++writes;
                         },
                         end, duration)
            .SetEase(EaseType::Linear);
    }
};

// Collects callback names in the order they ran.
struct Recorder
{
    std::vector<std::string> events;

    // Returns a callback that adds the given name. The name is copied into it, but the recorder is
    // held by pointer and has to outlive the tween.
    std::function<void()> operator()(std::string name)
    {
        return [this, name] { events.push_back(name); };
    }
    // Takes the four callback slots of the tween. Setting one of them again later replaces the
    // recording callback, which some tests below make use of. The prefix tells several tweens
    // apart in one list.
    Tween& Hook(Tween& t, const std::string& prefix = "")
    {
        return t.OnStart((*this)(prefix + "start"))
            .OnUpdate((*this)(prefix + "update"))
            .OnComplete((*this)(prefix + "complete"))
            .OnKill((*this)(prefix + "kill"));
    }
};

using Events = std::vector<std::string>;

// Runs a test's code from a component update, that is, in the middle of a frame and not between
// steps.
class Hook : public Component
{
public:
    std::function<void()> onUpdate;

protected:
    void Update() override
    {
        // Calling an empty std::function throws, so an unset hook is skipped.
        if (onUpdate)
            onUpdate();
    }
};

} // namespace

// Four frames of 0.25 s make up the 1 s tween. Each writes once, and the last one also completes
// and kills it.
TEST(Tween, ReachesItsEndValueWithCallbacksInOrder)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    Recorder rec;
    Tween t = x.To(10, 1);
    rec.Hook(t);

    rt.Step();
    EXPECT_FLOAT_EQ(x.v, 2.5f);
    rt.Step(3);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(rec.events, (Events{"start", "update", "update", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());

    // Frames after the end must not write: the count stays at four.
    rt.Step(2);
    EXPECT_EQ(x.writes, 4);
}

TEST(Tween, DefaultEaseSlowsTowardsTheEnd)
{
    TestRuntime rt(QuarterFrames());
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    rt.Step(2);
    // The default is OutQuad, which is already at 0.75 at half time.
    EXPECT_FLOAT_EQ(v, Ease::Evaluate(EaseType::OutQuad, 0.5f));
}

TEST(Tween, MadeDuringAFrameItAdvancesFromTheNextFrame)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    Recorder rec;
    auto* hook = SceneObject::Create("Hook")->AddComponent<Hook>();
    // The tween is made inside the update of frame 2. That frame's time must not count for it, so
    // even its start callback waits for frame 3, where it covers its first quarter.
    hook->onUpdate = [&] {
        if (Time::frameCount() == 2) {
            Tween t = x.To(10, 1);
            rec.Hook(t);
        }
    };

    rt.Step(2);
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_TRUE(rec.events.empty());
    rt.Step();
    EXPECT_FLOAT_EQ(x.v, 2.5f);
}

TEST(Tween, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes)
{
    TestRuntime rt(QuarterFrames());
    Value scaled, unscaled;
    Recorder rec;
    Tween s = scaled.To(10, 1);
    rec.Hook(s);
    unscaled.To(10, 1).SetUnscaledTime();
    Time::SetTimeScale(0);

    // Two seconds of real time. The held tween must not even start or write its start value, while
    // the unscaled one finishes.
    rt.Step(8);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_EQ(scaled.writes, 0);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(unscaled.v, 10.0f);

    // At half speed two frames bring 2 * 0.25 * 0.5 = 0.25 s, a quarter of the way.
    Time::SetTimeScale(0.5f);
    rt.Step(2);
    EXPECT_FLOAT_EQ(scaled.v, 2.5f);
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItStarts)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    Recorder rec;
    Tween t = x.To(10, 1).SetDelay(0.5f);
    rec.Hook(t);

    rt.Step();
    EXPECT_EQ(x.writes, 0);
    EXPECT_TRUE(rec.events.empty());
    // Changed during the delay. The tween must start from this 6 and not from the 0 it had at
    // creation.
    x.v = 6;
    // The delay ends exactly here, so the tween starts with no time of its own and writes 6. Two
    // frames later it is half way from 6 to 10, at 8.
    rt.Step();
    EXPECT_EQ(rec.events, (Events{"start", "update"}));
    EXPECT_EQ(x.v, 6.0f);
    rt.Step(2);
    EXPECT_FLOAT_EQ(x.v, 8.0f);
    rt.Step(2);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(rec.events.back(), "kill");
}

TEST(Tween, LoopsRestartYoyoAndIncrement)
{
    struct Row
    {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> expected; // value after each quarter second from 0.75 s on
        bool activeAfter;
    };
    // At 1 s every type shows 10. After that, restart jumps back, yoyo returns, and incremental
    // adds the distance again, ending at 20. The endless row runs through the same values as the
    // finite yoyo but stays active.
    const Row rows[] = {
        {"restart", 2, LoopType::Restart, {7.5f, 10, 2.5f, 5, 7.5f, 10}, false},
        {"yoyo comes back", 2, LoopType::Yoyo, {7.5f, 10, 7.5f, 5, 2.5f, 0}, false},
        {"incremental", 2, LoopType::Incremental, {7.5f, 10, 12.5f, 15, 17.5f, 20}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {7.5f, 10, 7.5f, 5, 2.5f, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestRuntime rt(QuarterFrames());
        Value x;
        int completes = 0;
        Tween t = x.To(10, 1).SetLoops(row.loops, row.type).OnComplete([&] { ++completes; });
        // Skips to 0.5 s; the rows begin with the frame after.
        rt.Step(2);
        for (float expected : row.expected) {
            rt.Step();
            EXPECT_FLOAT_EQ(x.v, expected);
        }
        EXPECT_EQ(t.IsActive(), row.activeAfter);
        // Completion is reported once for all loops together, and not at all while looping
        // endlessly.
        EXPECT_EQ(completes, row.activeAfter ? 0 : 1);
    }
}

TEST(Tween, EndlessLoopsNeverHangAFrameAndCompleteEndsTheCurrentLoop)
{
    TestRuntime rt(QuarterFrames());
    Value tiny;
    // Each loop adds 10, and a frame holds 0.25 / 1e-7 = 2.5 million loops. The frame has to
    // return and the sum has to stay finite.
    tiny.To(10, 1e-7f).SetLoops(-1, LoopType::Incremental);
    rt.Step(4); // millions of loops a frame
    EXPECT_TRUE(std::isfinite(tiny.v));

    Value x;
    int completes = 0;
    Tween t = x.To(10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    rt.Step(5); // a quarter into the way back
    // The current loop is the way back, whose end is 0, so that is where Complete leaves the
    // value, not at 10.
    t.Complete();
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, RelativeAndFromSetTheEnds)
{
    struct Row
    {
        const char* name;
        std::function<void(Tween&)> set;
        float atCreation, atHalf, atEnd;
    };
    // The value starts at 4 and the tween is given 5. A relative end is 4 + 5 = 9. From() swaps
    // the ends and runs from 5 to 4, and From(true) runs from 4 + 5 = 9 to 4.
    const Row rows[] = {
        {"relative end", [](Tween& t) { t.SetRelative(); }, 4, 6.5f, 9},
        {"from the given value", [](Tween& t) { t.From(); }, 5, 4.5f, 4},
        {"from an offset", [](Tween& t) { t.From(true); }, 9, 6.5f, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestRuntime rt(QuarterFrames());
        Value x;
        x.v = 4;
        Tween t = x.To(5, 1);
        row.set(t);
        // Read before any step: From() moves the value to its new start at once, so the old value
        // is not shown for a frame.
        EXPECT_FLOAT_EQ(x.v, row.atCreation);
        rt.Step(2);
        EXPECT_FLOAT_EQ(x.v, row.atHalf);
        rt.Step(2);
        EXPECT_FLOAT_EQ(x.v, row.atEnd);
    }
}

TEST(Tween, SpeedBasedDurationIsDistanceOverSpeed)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    x.v = 2;
    Tween t = x.To(12, 5).SetSpeedBased(); // 10 units at 5 per second
    // One second at 5 per second: 2 + 5 = 7. The second argument was a speed, so the duration
    // reads 10 / 5 = 2 by now.
    rt.Step(4);
    EXPECT_FLOAT_EQ(x.v, 7.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    rt.Step(4);
    EXPECT_EQ(x.v, 12.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, EveryValueTypeInterpolatesAndEndsExactly)
{
    TestRuntime rt(QuarterFrames());
    int i = 0;
    Vector2 v2;
    Vector3 v3{1, 1, 1};
    Color c = Color::Black();
    Quaternion q;
    const Quaternion turned = Quaternion::AngleAxis(90, Vector3::Up());
    Tween::To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(EaseType::Linear);
    Tween::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{4, -8}, 1.0f).SetEase(EaseType::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{3, 5, -1}, 1.0f).SetEase(EaseType::Linear);
    Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0}, 1.0f).SetEase(EaseType::Linear);
    Tween::To([&] { return q; }, [&](Quaternion x) { q = x; }, turned, 1.0f).SetEase(EaseType::Linear);

    rt.Step();
    EXPECT_EQ(i, 3); // 2.5 rounds up
    rt.Step();
    EXPECT_EQ(i, 5);
    EXPECT_EQ(v2, (Vector2{2, -4}));
    EXPECT_EQ(v3, (Vector3{2, 3, 0}));
    // Black starts with an alpha of 1, so alpha fades to 0.5 alongside the other channels.
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(45, Vector3::Up())), 0.0f, 0.05f);
    rt.Step(2);
    // Ends are compared exactly: the final write must be the end value itself, free of
    // interpolation error.
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v3, (Vector3{3, 5, -1}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(q, turned);
}

TEST(Tween, ZeroAndInvalidDurationsCompleteOnTheFirstFrame)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* name;
        float duration;
        bool warns;
    };
    // Zero is a valid duration and gives no warning. The other three are warned about and then
    // treated like zero.
    const Row rows[] = {{"zero", 0, false}, {"negative", -1, true}, {"NaN", nan, true}, {"infinite", inf, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestRuntime rt(QuarterFrames());
        Value x;
        Quaternion q;
        const Quaternion end = Quaternion::AngleAxis(30, Vector3::Right());
        Recorder rec;
        // Two yoyo loops would normally finish back at 0, and an elastic curve swings past its
        // end. Without a duration neither applies: one update writes the end value 3.
        Tween t = x.To(3, row.duration).SetEase(EaseType::OutElastic).SetLoops(2, LoopType::Yoyo);
        rec.Hook(t);
        Tween::To([&] { return q; }, [&](Quaternion v) { q = v; }, end, row.duration);
        // Checked before any step, so the warning must come at creation.
        EXPECT_EQ(rt.log().Contains("duration", LogLevel::Warning), row.warns);

        rt.Step();
        EXPECT_EQ(x.v, 3.0f);
        EXPECT_EQ(q, end);
        EXPECT_EQ(rec.events, (Events{"start", "update", "complete", "kill"}));
    }
}

// A kill from inside a callback must take effect at once, with one kill callback and no further
// write.
TEST(Tween, KilledInsideItsOwnCallbackWritesNoMore)
{
    struct Row
    {
        const char* name;
        const char* killIn;
        int writes;
        float value;
    };
    // Killed in the start callback, the tween has not written yet. In the first update it has
    // written once, 10 * 0.25 = 2.5. On completion all four writes are done.
    const Row rows[] = {
        {"OnStart", "start", 0, 0},
        {"OnUpdate", "update", 1, 2.5f},
        {"OnComplete", "complete", 4, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestRuntime rt(QuarterFrames());
        Value x;
        int kills = 0, completes = 0;
        Tween t = x.To(10, 1);
        auto kill = [&t] { t.Kill(); };
        t.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
        if (std::string(row.killIn) == "start")
            t.OnStart(kill);
        else if (std::string(row.killIn) == "update")
            t.OnUpdate(kill);
        else
            t.OnComplete([&] {
                ++completes;
                t.Kill(true);
            });
        rt.Step(6);
        EXPECT_EQ(x.writes, row.writes);
        EXPECT_FLOAT_EQ(x.v, row.value);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(completes, std::string(row.killIn) == "complete" ? 1 : 0);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(Tween, CompletedFromItsOwnUpdateCompletesOnce)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    Recorder rec;
    Tween t = x.To(10, 1);
    rec.Hook(t);
    // Replaces the recorded update callback. Complete() writes the end value and triggers a second
    // update, which calls Complete() again; that inner call must change nothing, so completion and
    // kill appear once.
    t.OnUpdate([&] {
        rec.events.push_back("update");
        t.Complete();
    });
    rt.Step(3);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(rec.events, (Events{"start", "update", "update", "complete", "kill"}));
}

// The two failures are treated differently. An exception from a callback is logged and the tween
// goes on to its end, while one from the setter ends the tween after a single call, with its kill
// callback still run.
TEST(Tween, ThrowingCallbackIsLoggedThrowingSetterKillsTheTween)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    // The returned handle is dropped, yet the tween runs on: handles do not keep tweens alive.
    x.To(10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    int setterCalls = 0;
    bool killed = false;
    Tween bad = Tween::To([] { return 0.0f; },
                          [&](float) {
                              ++setterCalls;
                              throw std::runtime_error("broken setter");
                          },
                          1.0f, 1.0f)
                    .OnKill([&] { killed = true; });

    rt.Step(4);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_TRUE(rt.log().Contains("boom", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("broken setter", LogLevel::Error));
    EXPECT_EQ(setterCalls, 1);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(bad.IsActive());
}

TEST(Tween, CustomCurveShapesTheMoveAndABrokenOneFallsBackToLinear)
{
    TestRuntime rt(QuarterFrames());
    Value squared, broken;
    squared.To(8, 1).SetEase([](float t) { return t * t; });
    broken.To(8, 1).SetEase([](float) { return std::numeric_limits<float>::quiet_NaN(); });
    rt.Step(2);
    // Half way, the squared curve gives 0.25, so 8 * 0.25 = 2. The NaN curve is replaced by a
    // linear one and gives 4.
    EXPECT_FLOAT_EQ(squared.v, 2.0f);
    EXPECT_FLOAT_EQ(broken.v, 4.0f);
    rt.Step(2);
    // One warning for the whole run, not one per frame.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
}

TEST(Tween, WithoutAutoKillAFinishedTweenStaysAndCanRestart)
{
    TestRuntime rt(QuarterFrames());
    Value x;
    int starts = 0, completes = 0;
    Tween t = x.To(10, 1).SetAutoKill(false).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    // The fourth frame finishes the tween, and the fifth shows that it is kept afterwards.
    rt.Step(5);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());

    // Puts the value back to the start at once, before any step.
    t.Restart();
    EXPECT_EQ(x.v, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    rt.Step(2);
    EXPECT_FLOAT_EQ(x.v, 5.0f);
    rt.Step(2);
    // The second run completes again, but the start callback belongs to the tween's first start
    // and is not repeated.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);
}

// Ids may be strings or integers. Each call reports how many tweens it matched.
TEST(TweenIds, KillByIdCompletesOnlyWhenAsked)
{
    TestRuntime rt(QuarterFrames());
    Value a, b, c;
    Recorder rec;
    Tween ta = a.To(10, 1).SetId("fade");
    Tween tb = b.To(10, 1).SetId(7);
    Tween tc = c.To(10, 1).SetId("other");
    rec.Hook(ta, "a.");
    rec.Hook(tb, "b.");
    rt.Step(2);
    rec.events.clear();

    // A plain kill leaves the value where it was, half way, and runs the kill callback alone.
    EXPECT_EQ(Tween::KillById("fade"), 1);
    EXPECT_FLOAT_EQ(a.v, 5.0f);
    EXPECT_EQ(rec.events, (Events{"a.kill"}));

    rec.events.clear();
    // With true, the tween first writes its end value, so update and complete run before kill.
    EXPECT_EQ(Tween::KillById(7, true), 1);
    EXPECT_EQ(b.v, 10.0f);
    EXPECT_EQ(rec.events, (Events{"b.update", "b.complete", "b.kill"}));

    // The first tween is gone, so its id matches nothing any more.
    EXPECT_EQ(Tween::KillById("fade"), 0);
    rt.Step();
    EXPECT_FLOAT_EQ(a.v, 5.0f);
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FLOAT_EQ(c.v, 7.5f);
}

// Two tweens share one id, and each call must reach both.
TEST(TweenIds, PausePlayAndCompleteById)
{
    TestRuntime rt(QuarterFrames());
    Value a, b;
    a.To(10, 1).SetId("light");
    b.To(10, 1).SetId("light");
    rt.Step();
    EXPECT_EQ(Tween::PauseById("light"), 2);
    // Three frames pass while paused. After resuming, one more frame brings the value to 5, so the
    // paused time is not made up.
    rt.Step(3);
    EXPECT_FLOAT_EQ(a.v, 2.5f);
    EXPECT_EQ(Tween::PlayById("light"), 2);
    rt.Step();
    EXPECT_FLOAT_EQ(b.v, 5.0f);
    EXPECT_EQ(Tween::CompleteById("light"), 2);
    EXPECT_EQ(a.v, 10.0f);
    EXPECT_EQ(b.v, 10.0f);
}

TEST(TweenTargets, DestroyedTargetIsNeverWrittenTo)
{
    // The setter reaches through the transform: a write after destruction would touch freed memory.
    TestRuntime rt(QuarterFrames());
    SceneObject* car = SceneObject::Create("Car");
    Transform* t = &car->transform();
    bool killed = false;
    Tween running = Tween::To([t] { return t->localPosition.x; }, [t](float x) { t->localPosition.x = x; }, 10.0f, 1.0f)
                        .SetTarget(*t)
                        .OnKill([&] { killed = true; });
    SceneObject* waiting = SceneObject::Create("Waiting");
    Transform* w = &waiting->transform();
    // The delay runs out in the second frame, the same one at whose end its object is destroyed.
    Tween delayed = Tween::To([w] { return w->localPosition.x; }, [w](float x) { w->localPosition.x = x; }, 10.0f, 1.0f)
                        .SetTarget(*w)
                        .SetDelay(0.5f);

    rt.Step();
    Destroy(car);
    Destroy(waiting);
    rt.Step(); // destroyed at the end of this frame
    // The tween outlives that frame; it is dropped in a later step, when its target is found to be
    // gone.
    EXPECT_TRUE(running.IsActive());
    rt.Step(4);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(delayed.IsActive());
}

TEST(TweenTargets, KillTargetStopsOnlyThatTargetsTweens)
{
    TestRuntime rt(QuarterFrames());
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    Value x, y, z;
    // The target is just an owner to kill by: the tweens write to separate floats, not to the
    // objects.
    x.To(10, 1).SetTarget(*a);
    y.To(10, 1).SetTarget(*a);
    z.To(10, 1).SetTarget(*b);
    rt.Step(2);
    // Asks for completion, so both tweens of the first object jump to their end values, while the
    // third stays at half way.
    EXPECT_EQ(Tween::KillTarget(*a, true), 2);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(y.v, 10.0f);
    EXPECT_FLOAT_EQ(z.v, 5.0f);
}
