/*
 * Checks how a sequence lays out tweens, intervals, callbacks and other sequences on one timeline,
 * and how it plays them. Each test builds a sequence through chained calls, steps a runtime with a
 * fixed frame length, and compares values or an event list with the expected ones. Layout must be
 * finished before the first step, because a started sequence refuses additions. The later tests
 * cover loops, refused changes, killing and destroyed targets.
 */
#include "engine/tween/Sequence.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Timeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

using Events = std::vector<std::string>;

TestRuntimeOptions Frames(double seconds)
{
    TestRuntimeOptions o;
    o.frameTime = seconds;
    return o;
}

// A float driven by a tween. The getter and setter capture this, so the object must stay in place
// while its tween can still run. The linear ease keeps expected values proportional to time.
struct Value
{
    float v = 0;

    Tween To(float end, float duration)
    {
        return Tween::To([this] { return v; }, [this](float x) { v = x; }, end, duration).SetEase(EaseType::Linear);
    }
};

} // namespace

TEST(Sequence, LayoutPlacesEachItemOnTheTimeline)
{
    TestRuntime rt(Frames(0.25));
    Value a, b, c, d, e;
    std::map<std::string, std::uint64_t> startFrame;
    // Makes a callback that stores the number of the frame in which it ran.
    auto mark = [&](const char* name) { return [&startFrame, name] { startFrame[name] = Time::frameCount(); }; };
    Sequence s = Sequence::Create();
    // Before the prepends, a and b start at 0, d at 0.25 and c at 1 + 0.5 = 1.5. Prepending e
    // moves everything by 0.5, and the interval moves it by another 0.25. That leaves e at 0.25, a
    // and b at 0.75, d at 1 and c at 2.25, ending at 3.25.
    s.Append(a.To(1, 1).OnStart(mark("a")))
        .Join(b.To(1, 0.5f).OnStart(mark("b")))
        .AppendInterval(0.5f)
        .Append(c.To(1, 1).OnStart(mark("c")))
        .Insert(0.25f, d.To(1, 0.25f).OnStart(mark("d")))
        .Prepend(e.To(1, 0.5f).OnStart(mark("e")))
        .PrependInterval(0.25f);
    bool done = false;
    s.OnComplete([&] {
        startFrame["done"] = Time::frameCount();
        done = true;
    });
    EXPECT_FLOAT_EQ(s.Duration(), 3.25f);

    rt.RunUntil([&] { return done; }, 20);
    // Frame n ends at n quarter seconds.
    const std::map<std::string, std::uint64_t> expected{{"e", 1}, {"a", 3}, {"b", 3}, {"d", 4}, {"c", 9}, {"done", 13}};
    EXPECT_EQ(startFrame, expected);
    EXPECT_EQ(a.v, 1.0f);
    EXPECT_EQ(c.v, 1.0f);
}

TEST(Sequence, CallbacksRunInTimelineOrderWhenOneMoveJumpsOverThem)
{
    // The same jump is made in two ways, by Complete() and by a 0.3 s frame over a 0.2 s timeline.
    // Both must report the same events in the same order.
    for (const bool byComplete : {false, true}) {
        SCOPED_TRACE(byComplete ? "Complete()" : "one long frame");
        TestRuntime rt(Frames(0.3));
        Events events;
        auto note = [&](const char* what) { return [&events, what] { events.push_back(what); }; };
        Value a, b;
        Sequence inner = Sequence::Create();
        inner.InsertCallback(0.02f, note("inner"));
        Sequence s = Sequence::Create();
        // Times on the timeline: c0 at 0.05, c1 at 0.1, the inner callback at 0.1 + 0.02 = 0.12,
        // c1.5 at 0.15 and c2 at 0.2. At 0.1 three things coincide, and the order must be a's end,
        // c1, then b's start.
        s.Append(a.To(1, 0.1f).OnStart(note("a start")).OnComplete(note("a done")))
            .AppendCallback(note("c1"))
            .Append(b.To(1, 0.1f).OnStart(note("b start")).OnComplete(note("b done")))
            .InsertCallback(0.05f, note("c0"))
            .Insert(0.1f, inner)
            .AppendCallback(note("c2"))
            .InsertCallback(0.15f, note("c1.5"))
            .OnComplete(note("done"));
        if (byComplete)
            s.Complete();
        else
            rt.Step();
        EXPECT_EQ(events,
                  (Events{"a start", "c0", "a done", "c1", "b start", "inner", "c1.5", "b done", "c2", "done"}));
    }
}

TEST(Sequence, YoyoLoopComesBackAndRunsItsCallbacksBackwards)
{
    TestRuntime rt(Frames(0.25));
    Value x;
    Events events;
    Sequence s = Sequence::Create();
    s.Append(x.To(10, 1))
        .AppendCallback([&] { events.push_back("end"); })
        .InsertCallback(0.5f, [&] { events.push_back("mid"); })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { events.push_back("done"); });
    std::vector<float> values;
    for (int i = 0; i < 8; ++i) {
        rt.Step();
        values.push_back(x.v);
    }
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}));
    // "mid" is passed in both directions, but "end" lies on the turning point and runs once.
    // Completion is reported after the way back, not at the turn.
    EXPECT_EQ(events, (Events{"mid", "end", "mid", "done"}));
}

TEST(Sequence, RestartLoopsRewindWhatItHolds)
{
    TestRuntime rt(Frames(0.25));
    Value x, y;
    int childCompletes = 0, callbacks = 0;
    Sequence s = Sequence::Create();
    s.Append(x.To(10, 0.5f).OnComplete([&] { ++childCompletes; }))
        .Append(y.To(4, 0.5f))
        .InsertCallback(0, [&] { ++callbacks; })
        .SetLoops(3);
    // Exactly 1 s, the end of the first loop. The values still show that end; the rewind comes
    // with the next frame.
    rt.Step(4);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(y.v, 4.0f);
    rt.Step();
    EXPECT_FLOAT_EQ(x.v, 5.0f);
    EXPECT_EQ(y.v, 0.0f); // back at its start until its turn comes
    // Twelve frames in all, which is three loops of 1 s. The child's completion and the callback
    // at 0 each run once per loop.
    rt.Step(7);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(s.IsActive());
}

// Everything sits at time 0, so the order in which the items were added is all that separates
// them.
TEST(Sequence, ZeroLengthSequenceCompletesAtOnceInOrder)
{
    TestRuntime rt(Frames(0.25));
    Events events;
    Value x;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { events.push_back("first"); })
        .Append(x.To(3, 0).OnComplete([&] { events.push_back("set"); }))
        .AppendCallback([&] { events.push_back("last"); })
        .OnComplete([&] { events.push_back("done"); });
    rt.Step();
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_EQ(events, (Events{"first", "set", "last", "done"}));
}

TEST(Sequence, EndlessTinyLoopsNeverHangAFrame)
{
    TestRuntime rt(Frames(0.25));
    long calls = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(1e-7f).AppendCallback([&] { ++calls; }).SetLoops(-1).SetId("spin");
    // A frame of 0.25 s holds 2.5 million loops of 1e-7 s, so the loops run in one move are
    // capped. The limit below leaves a margin of two calls per frame.
    rt.Step(3);
    EXPECT_GT(calls, 0);
    EXPECT_LE(calls, 3 * (Timeline::MAX_LOOPS_PER_MOVE + 2));
    // The cap ends the move, not the sequence: it is still there to be killed.
    EXPECT_EQ(Tween::KillById("spin"), 1);
}

// Each refused change must log a warning and leave the sequences involved as they were.
TEST(Sequence, RefusesChangesThatWouldBreakIt)
{
    TestRuntime rt(Frames(0.25));
    Value x;
    Sequence started = Sequence::Create();
    started.AppendInterval(1);
    Tween running = x.To(1, 1);
    // Starts both the empty-looking sequence and the running tween. What is created after this
    // line stays unstarted, because no further step is made.
    rt.Step();
    Sequence other = Sequence::Create();
    Tween taken = x.To(1, 1);
    other.Append(taken);

    Sequence s = Sequence::Create();
    struct Row
    {
        const char* name;
        std::function<void()> change;
        const char* warning;
    };
    const Row rows[] = {
        {"a started tween", [&] { s.Append(running); }, "started"},
        {"a tween of another sequence", [&] { s.Append(taken); }, "in a sequence already"},
        {"itself", [&] { s.Append(s); }, "itself"},
        {"into a started sequence", [&] { started.Append(x.To(1, 1)); }, "after the sequence has started"},
        {"an ease for the whole", [&] { s.SetEase(EaseType::OutBack); }, "does not apply to a sequence"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, a warning from an earlier row could satisfy a later one.
        rt.log().ClearCaptured();
        row.change();
        EXPECT_TRUE(rt.log().Contains(row.warning, LogLevel::Warning));
    }
    Sequence outer = Sequence::Create();
    outer.Append(other);
    // Once inside another sequence, it can no longer be extended through its own handle, since its
    // place and length there are fixed.
    other.AppendInterval(1);
    EXPECT_TRUE(rt.log().Contains("joined another", LogLevel::Warning));
    // Nothing was added by the refused calls. The last sequence keeps the 1 s of its one tween; an
    // accepted interval would have made it 2.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(started.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
}

TEST(Sequence, KillingItKillsWhatItHolds)
{
    TestRuntime rt(Frames(0.25));
    Value x, y;
    Events events;
    Sequence s = Sequence::Create();
    s.Append(x.To(10, 1).OnKill([&] { events.push_back("x killed"); }))
        .Append(y.To(10, 1).OnKill([&] { events.push_back("y killed"); }))
        .OnKill([&] { events.push_back("sequence killed"); })
        .SetId("intro");
    rt.Step(2);
    // The count covers the sequence alone, not the tweens it holds. Those are killed first,
    // including y, which has not had its turn yet.
    EXPECT_EQ(Tween::KillById("intro"), 1);
    EXPECT_EQ(events, (Events{"x killed", "y killed", "sequence killed"}));
    // More frames show that nothing is written after the kill: x stays at half way.
    rt.Step(4);
    EXPECT_FLOAT_EQ(x.v, 5.0f);
    EXPECT_EQ(y.v, 0.0f);
}

TEST(Sequence, ATweenWhoseTargetIsDestroyedIsDroppedWhileTheRestPlays)
{
    TestRuntime rt(Frames(0.25));
    SceneObject* coin = SceneObject::Create("Coin");
    Transform* t = &coin->transform();
    Value after;
    bool killed = false, done = false;
    Sequence s = Sequence::Create();
    // The setter writes through a raw transform pointer. SetTarget ties the tween to that object,
    // so it is dropped before it could write into a destroyed transform.
    s.Append(Tween::To([t] { return t->localScale.x; }, [t](float v) { t->localScale.x = v; }, 2.0f, 1.0f)
                 .SetTarget(*t)
                 .OnKill([&] { killed = true; }))
        .Append(after.To(1, 0.5f))
        .OnComplete([&] { done = true; });
    rt.Step();
    Destroy(coin);
    // Seven frames, or 1.75 s, are enough for the whole 1.5 s even if the dropped tween's second
    // is waited out.
    rt.Step(6);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(done);
    EXPECT_EQ(after.v, 1.0f);
}

TEST(Sequence, KillTargetStopsASequenceWithThatTarget)
{
    TestRuntime rt(Frames(0.25));
    SceneObject* car = SceneObject::Create("Car");
    Value x;
    bool called = false;
    Sequence s = Sequence::Create();
    // The target is set on the sequence, not on the tween in it, yet killing by target must stop
    // both. The value stays at 2.5, because killing does not complete.
    s.Append(x.To(10, 1)).AppendCallback([&] { called = true; }).SetTarget(*car);
    rt.Step();
    EXPECT_EQ(Tween::KillTarget(*car), 1);
    rt.Step(6);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(x.v, 2.5f);
}

TEST(Sequence, NestedSequencePlaysBackwardsInsideAYoyo)
{
    // The inner sequence loops twice (restarting) and is played backwards by the outer yoyo.
    TestRuntime rt(Frames(0.25));
    Value x, y;
    Events events;
    Sequence inner = Sequence::Create();
    inner.Append(x.To(4, 0.5f)).AppendCallback([&] { events.push_back("inner end"); }).SetLoops(2);
    Sequence outer = Sequence::Create();
    // y takes 0 to 0.5 s and the two inner loops 0.5 to 1.5 s, so one pass is 6 frames and the
    // yoyo 12.
    outer.Append(y.To(1, 0.5f)).Append(inner).SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs, ys;
    for (int i = 0; i < 12; ++i) {
        rt.Step();
        xs.push_back(x.v);
        ys.push_back(y.v);
    }
    // At 1 s the two inner loops meet. Both directions must read 4 there, the end of the first
    // loop, and not the 0 that begins the second.
    EXPECT_EQ(xs, (std::vector<float>{0, 0, 2, 4, 2, 4, 2, 4, 2, 0, 0, 0}));
    EXPECT_EQ(ys, (std::vector<float>{0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0}));
    // Twice forwards, and once backwards where the two inner loops meet.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_FALSE(outer.IsActive());
}
