// Routines: waits and the phase they resume in, stopping, nesting, hosts and failures.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/RoutineFrames.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

class Host : public Component
{};

// Counts once per frame until stopped.
Routine Ticker(int& ticks)
{
    // The first count happens inside StartRoutine, before any frame, so after n steps the counter
    // stands at n + 1. The counter is held by reference and must outlive the routine.
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

struct RoutineFixture : ::testing::Test
{
    // Members are built in this order: the runtime has to exist before an object can be created,
    // and the object before its component.
    TestRuntime rt;
    SceneObject* object = SceneObject::Create("Host");
    Host* host = object->AddComponent<Host>();
};

using Routines = RoutineFixture;

TEST_F(Routines, StartRunsUpToTheFirstWaitAndReturnsAHandle)
{
    int step = 0;
    // A coroutine lambda keeps its captures in the lambda object and not in the coroutine frame.
    // It therefore needs a named local that lives as long as the routine; a temporary would leave
    // the captures dangling after the first wait.
    auto body = [&]() -> Routine {
        step = 1;
        co_await NextFrame();
        step = 2;
    };
    RoutineHandle handle = host->StartRoutine(body());
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(host->IsRunning(handle));
    EXPECT_EQ(host->RunningCount(), 1);
    rt.Step();
    EXPECT_EQ(step, 2);
    EXPECT_FALSE(host->IsRunning(handle));
    EXPECT_EQ(host->RunningCount(), 0);

    // One that never waits is over before StartRoutine returns.
    auto instant = [&]() -> Routine {
        step = 3;
        co_return;
    };
    EXPECT_FALSE(host->IsRunning(host->StartRoutine(instant())));
    EXPECT_EQ(step, 3);
}

TEST_F(Routines, StopByHandleByNameAndAll)
{
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartRoutine(Ticker(a));
    host->StartRoutine(Ticker(b), "named");
    host->StartRoutine(Ticker(c));
    rt.Step();
    // Each ticker counted once at its start and once in the step: 3 * 2 = 6.
    EXPECT_EQ(a + b + c, 6);

    host->StopRoutine(ha);
    EXPECT_FALSE(ha); // the handle is cleared
    rt.Step();
    EXPECT_EQ(a, 2);
    host->StopRoutine("named");
    rt.Step();
    // The named ticker had one more step than the first, giving 3, and the unnamed one had two
    // more, giving 4. Stopping by name leaves routines without that name alone.
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);
    host->StopAllRoutines();
    rt.Step();
    EXPECT_EQ(c, 4);
    EXPECT_EQ(host->RunningCount(), 0);
}

TEST_F(Routines, ANameStopsOnlyTheRoutinesStartedWithItNotLaterOnesInTheirPlace)
{
    int first = 0, second = 0;
    auto once = [](int& n) -> Routine {
        ++n;
        co_await NextFrame();
    };
    host->StartRoutine(once(first), "first");
    rt.Step(2); // ended: its place is free for the next one
    host->StartRoutine(Ticker(second), "second");
    // The name belongs to a routine that has ended. If it stuck to the place and not to the
    // routine, this call would stop "second" and its counter would stay at 1.
    host->StopRoutine("first");
    rt.Step();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(host->RunningCount(), 1);
}

// Each routine keeps its locals in its own frame, and a frame given back is handed out again.
TEST_F(Routines, FramesOfEndedRoutinesAreReusedAndLiveOnesKeepTheirOwn)
{
    constexpr int COUNT = 20;
    std::vector<int> seen;
    std::vector<const void*> frames;
    auto counter = [&](int value) -> Routine {
        const int mine = value;
        // The local is used again after the wait, so it lives in the coroutine frame and its
        // address identifies that frame. The pointers are only compared later, never read through.
        frames.push_back(&mine);
        co_await NextFrame();
        seen.push_back(mine);
    };
    for (int round = 0; round < 2; ++round) {
        seen.clear();
        for (int i = 0; i < COUNT; ++i)
            host->StartRoutine(counter(round * COUNT + i));
        // One step ends all routines of the round, so their frames are back before the next round
        // asks for any.
        rt.Step();
        std::vector<int> expected(COUNT);
        for (int i = 0; i < COUNT; ++i)
            expected[std::size_t(i)] = round * COUNT + i;
        EXPECT_EQ(seen, expected) << "round " << round;
    }
    // The second round ran in the frames of the first.
    const std::set<const void*> firstRound(frames.begin(), frames.begin() + COUNT);
    // Sets are compared because the frames may be handed out in another order; only their being
    // the same blocks matters.
    EXPECT_EQ(std::set<const void*>(frames.begin() + COUNT, frames.end()), firstRound);
}

TEST(RoutineFrames, AFreedBlockIsKeptForTheNextFrameOfItsSizeClass)
{
    void* block = RoutineFrames::Allocate(100);
    // Blocks kept from earlier tests may be counted here, so the checks compare with this number
    // and not with zero.
    const std::size_t kept = RoutineFrames::KeptBlocks();
    RoutineFrames::Free(block, 100);
    EXPECT_EQ(RoutineFrames::KeptBlocks(), kept + 1);
    void* other = RoutineFrames::Allocate(200);
    EXPECT_NE(other, block) << "another size class";
    // Sizes 100 and 128 fall into one class, so the block freed above fits, while the request for
    // 200 had to be served from elsewhere.
    void* again = RoutineFrames::Allocate(128);
    EXPECT_EQ(again, block) << "65 to 128 bytes share a class";

    const std::size_t keptNow = RoutineFrames::KeptBlocks();
    void* large = RoutineFrames::Allocate(RoutineFrames::LARGEST + 1);
    RoutineFrames::Free(large, RoutineFrames::LARGEST + 1);
    EXPECT_EQ(RoutineFrames::KeptBlocks(), keptNow) << "larger frames are not kept";
    // Free is told the size again because the block goes back by size class; it has to match the
    // size given to Allocate.
    RoutineFrames::Free(other, 200);
    RoutineFrames::Free(again, 128);
}

TEST_F(Routines, StoppingItselfEndsAtTheNextWait)
{
    int after = 0;
    RoutineHandle self;
    auto body = [&]() -> Routine {
        // This wait has to come before self is used: the body first runs inside StartRoutine, when
        // the handle has not been assigned yet.
        co_await NextFrame();
        host->StopRoutine(self);
        ++after; // the current run goes on to its next wait
        co_await NextFrame();
        ++after;
    };
    self = host->StartRoutine(body());
    // StopRoutine clears the handle it is given, so a second one is needed to ask about the
    // routine afterwards.
    RoutineHandle copy = self;
    rt.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(host->IsRunning(copy));
}

TEST(RoutineHosts, StopWhenTheObjectIsDestroyedOrDeactivatedButNotWhenTheComponentIsDisabled)
{
    enum class Action
    {
        DestroyObject,
        DestroyComponent,
        DestroyParent,
        DeactivateObject,
        DeactivateParent,
        DisableComponent
    };
    struct Row
    {
        const char* name;
        Action action;
        bool keepsRunning;
    };
    // Deactivating or destroying anything above the routine ends it; disabling only the component
    // does not.
    const Row rows[] = {
        {"object destroyed", Action::DestroyObject, false},
        {"component destroyed", Action::DestroyComponent, false},
        {"parent destroyed", Action::DestroyParent, false},
        {"object deactivated", Action::DeactivateObject, false},
        {"parent deactivated", Action::DeactivateParent, false},
        {"component disabled", Action::DisableComponent, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestRuntime rt;
        auto* parent = SceneObject::Create("Parent");
        auto* object = SceneObject::Create("Object", &parent->transform());
        auto* host = object->AddComponent<Host>();
        int ticks = 0;
        host->StartRoutine(Ticker(ticks));
        rt.Step();
        ASSERT_EQ(ticks, 2);

        switch (row.action) {
        case Action::DestroyObject:
            Destroy(object);
            break;
        case Action::DestroyComponent:
            Destroy(host);
            break;
        case Action::DestroyParent:
            Destroy(parent);
            break;
        case Action::DeactivateObject:
            object->SetActive(false);
            break;
        case Action::DeactivateParent:
            parent->SetActive(false);
            break;
        case Action::DisableComponent:
            host->SetEnabled(false);
            break;
        }
        rt.Step(3);
        // Two counts were made before the action. A surviving ticker adds one in each of the three
        // frames and reaches 5; a stopped one stays at 2, so even a deferred Destroy leaves no
        // further tick.
        EXPECT_EQ(ticks, row.keepsRunning ? 5 : 2);

        // Reactivation does not bring a stopped routine back.
        if (row.action == Action::DeactivateObject || row.action == Action::DeactivateParent) {
            // Both are switched on so that the two deactivation rows share this code, whichever
            // object had been turned off.
            parent->SetActive(true);
            object->SetActive(true);
            rt.Step();
            EXPECT_EQ(ticks, 2);
        }
    }
}

TEST_F(Routines, AnInactiveHostRefusesToStartOne)
{
    object->SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(host->StartRoutine(Ticker(ticks)));
    // Not even the first count happened: calling a routine function only creates the routine, and
    // its body begins when a host accepts it.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(rt.log().Contains("inactive", LogLevel::Warning));

    // Active again, so the refusal below comes from the pending destruction alone, although no
    // step has carried it out yet.
    object->SetActive(true);
    Destroy(object);
    EXPECT_FALSE(host->StartRoutine(Ticker(ticks)));
}

// Frames until a routine that waited for `wait` seconds resumes (-1: not within `limit` frames).
int FramesUntilResumed(float timeScale, bool realtime, float wait, int limit = 200)
{
    // Frames of 0.1 s turn waits into countable steps: 0.5 s takes 5 frames at normal speed, 10 at
    // half speed, and 3 at double speed, where 2.5 is rounded up to a whole frame.
    TestRuntime rt({.frameTime = 0.1});
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    bool resumed = false;
    auto body = [&]() -> Routine {
        if (realtime)
            co_await SecondsRealtime(wait);
        else
            co_await Seconds(wait);
        resumed = true;
    };
    Time::SetTimeScale(timeScale);
    host->StartRoutine(body());
    for (int frame = 1; frame <= limit; ++frame) {
        rt.Step();
        if (resumed)
            return frame;
    }
    // The limit is what ends the paused case, in which scaled time stands still and the wait
    // cannot finish.
    return -1;
}

TEST(RoutineWaits, ScaledAndRealtimeSeconds)
{
    struct Row
    {
        const char* name;
        float timeScale;
        bool realtime;
        float wait;
        int frames;
    };
    const Row rows[] = {
        {"scaled", 1.0f, false, 0.5f, 5},
        {"scaled at half speed", 0.5f, false, 0.5f, 10},
        {"scaled at double speed", 2.0f, false, 0.5f, 3},
        {"scaled when paused", 0.0f, false, 0.5f, -1},
        {"zero waits one frame", 1.0f, false, 0.0f, 1},
        {"negative waits one frame", 1.0f, false, -3.0f, 1},
        {"realtime", 1.0f, true, 0.5f, 5},
        {"realtime when paused", 0.0f, true, 0.5f, 5},
        {"realtime at half speed", 0.5f, true, 0.5f, 5},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FramesUntilResumed(row.timeScale, row.realtime, row.wait), row.frames) << row.name;
}

TEST_F(Routines, UntilAndWhileCheckAfterUpdate)
{
    bool flag = false;
    int phase = 0;
    auto body = [&]() -> Routine {
        co_await Until([&] { return true; }); // holds already: no wait at all
        phase = 1;
        co_await Until([&] { return flag; });
        phase = 2;
        // The flag is still true when this is reached, so the routine waits on the same flag in
        // the opposite sense until it is cleared.
        co_await While([&] { return flag; });
        phase = 3;
    };
    host->StartRoutine(body());
    EXPECT_EQ(phase, 1);
    rt.Step(3);
    EXPECT_EQ(phase, 1);
    flag = true;
    rt.Step();
    EXPECT_EQ(phase, 2);
    rt.Step(2);
    EXPECT_EQ(phase, 2);
    flag = false;
    rt.Step();
    EXPECT_EQ(phase, 3);
}

TEST(RoutineWaits, FixedStepResumesAfterEachFixedStepWithTheFixedDelta)
{
    // Two 0.02 s fixed steps per frame.
    TestRuntime rt({.frameTime = 0.04});
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    std::vector<float> seen;
    auto body = [&]() -> Routine {
        for (;;) {
            co_await FixedStep();
            // Inside the fixed phase deltaTime is the fixed 0.02 and not the 0.04 of the frame.
            // Two frames with two fixed steps each give four entries.
            seen.push_back(Time::deltaTime());
        }
    };
    host->StartRoutine(body());
    rt.Step(2);
    EXPECT_EQ(seen, (std::vector<float>(4, 0.02f)));
}

TEST_F(Routines, AwaitingAnotherRoutine)
{
    std::vector<std::string> trace;
    auto child = [&](int n) -> Routine {
        trace.push_back("child starts " + std::to_string(n));
        for (int i = 0; i < n; ++i)
            co_await NextFrame();
        trace.push_back("child ends " + std::to_string(Time::frameCount()));
    };
    auto instantChild = [&]() -> Routine {
        trace.push_back("instant child");
        co_return;
    };
    auto parent = [&]() -> Routine {
        // The child runs to its first wait at once, still inside StartRoutine, and ends in frame
        // 2. The parent goes on in that same frame, so nesting costs no extra frame.
        co_await child(2);
        trace.push_back("parent after child " + std::to_string(Time::frameCount()));
        // A child that never waits does not suspend its parent either: the trace stays in frame 2
        // until the NextFrame below.
        co_await instantChild();
        trace.push_back("parent after instant " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        trace.push_back("parent ends " + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(parent());
    EXPECT_EQ(trace, std::vector<std::string>{"child starts 2"});
    rt.Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"child starts 2", "child ends 2", "parent after child 2",
                                               "instant child", "parent after instant 2", "parent ends 3"}));
    EXPECT_EQ(host->RunningCount(), 0);
}

TEST_F(Routines, StoppingTheParentStopsItsChildren)
{
    int ticks = 0;
    bool parentGoesOn = false;
    // Three levels deep, so that stopping the outermost routine has to reach through the middle
    // one to the ticker.
    auto grandchild = [&]() -> Routine { co_await Ticker(ticks); };
    auto parent = [&]() -> Routine {
        co_await grandchild();
        parentGoesOn = true;
    };
    RoutineHandle handle = host->StartRoutine(parent());
    rt.Step(2);
    EXPECT_EQ(ticks, 3);
    host->StopRoutine(handle);
    rt.Step(2);
    EXPECT_EQ(ticks, 3);
    // Stopping a child along with its parent does not count as the child finishing, so the code
    // after co_await is not run.
    EXPECT_FALSE(parentGoesOn);
}

TEST_F(Routines, AChildsExceptionReachesItsParent)
{
    std::string caught;
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so the exception comes out of a frame's resume and must be carried
        // to the awaiting parent, not to the caller of StartRoutine.
        throw std::runtime_error("child failed");
    };
    auto parent = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    host->StartRoutine(parent());
    rt.Step();
    EXPECT_EQ(caught, "child failed");
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST_F(Routines, AnUncaughtExceptionIsLoggedAndOthersGoOn)
{
    int ticks = 0;
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    auto failingChild = [&]() -> Routine { co_await failing(); };
    auto badPredicate = [&]() -> Routine {
        int calls = 0;
        co_await Until([&]() -> bool {
            // The first call is made at the co_await itself and passes. The second comes from the
            // check in frame 1, so this exception arises in the scheduler's test of the condition
            // and not in the routine's body.
            if (++calls > 1)
                throw std::runtime_error("predicate failed");
            return false;
        });
    };
    host->StartRoutine(failing(), "Failing");
    host->StartRoutine(failingChild(), "Nested");
    host->StartRoutine(badPredicate(), "Predicate");
    host->StartRoutine(Ticker(ticks));
    rt.Step(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(rt.log().Contains("routine Failing: routine failed", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("routine Nested: routine failed", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("routine Predicate: predicate failed", LogLevel::Error));
    // The nested failure crosses two routines but is logged once, under the name of the one that
    // was started on the host.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 3u);
    EXPECT_EQ(host->RunningCount(), 1);
}

TEST_F(Routines, EndOfFrameAwaitedAtTheEndOfAFrameWaitsForTheNextOne)
{
    std::vector<std::uint64_t> frames;
    auto body = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            // The second and third waits begin while the end-of-frame phase is running. If that
            // phase also resumed waits added during it, all three entries would show frame 1.
            co_await EndOfFrame();
            frames.push_back(Time::frameCount());
        }
    };
    host->StartRoutine(body());
    rt.Step(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(RoutineHosts, AServiceHostRunsRoutinesOutsideTheScene)
{
    TestRuntime rt;
    int ticks = 0;
    {
        // The inner block limits the life of the host, while the counter outside it stays valid
        // for the check after the host is gone.
        RoutineHost service;
        service.StartRoutine(Ticker(ticks));
        rt.runtime().scenes().RegisterScene("Next", [](Scene&) {});
        rt.runtime().scenes().LoadScene("Next"); // scene loads do not touch it
        rt.Step(2);
        EXPECT_EQ(ticks, 3);
        EXPECT_EQ(service.RunningCount(), 1);
    }
    // Its routines end with it.
    rt.Step();
    EXPECT_EQ(ticks, 3);
    // The runtime's own count confirms that the ticker was removed and is not just waiting without
    // being resumed.
    EXPECT_EQ(rt.runtime().routines().Count(), 0);
}

} // namespace
