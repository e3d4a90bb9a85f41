// Component lifecycle and the order of one frame.

#include "Journal.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using coretest::Entry;
using coretest::Journal;
using coretest::Recorder;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

// Walks a routine through every wait phase and destroys its own object in frame 4.
class PhaseRecorder : public Recorder
{
public:
    using Recorder::Recorder;

protected:
    void Start() override
    {
        // The base hook goes first so that "Start" is journaled ahead of "Routine", which
        // StartRoutine writes before it returns.
        Recorder::Start();
        StartRoutine(Phases());
    }
    void Update() override
    {
        Recorder::Update();
        // Destroy only marks the object here. The frame still renders, and OnDisable and OnDestroy
        // follow after Render, but LateUpdate is already skipped.
        if (Time::frameCount() == 4)
            Destroy(&gameObject());
    }

private:
    Routine Phases()
    {
        Mark("Routine");
        co_await FixedStep();
        Mark("Routine.FixedStep");
        co_await EndOfFrame();
        Mark("Routine.EndOfFrame");
        co_await NextFrame();
        Mark("Routine.NextFrame");
        // The wait equals one 0.02 s frame, so begun after Update of frame 2 it ends after Update
        // of frame 3.
        co_await Seconds(0.02f);
        Mark("Routine.Seconds");
        // A condition that never holds keeps the routine waiting when its object goes in frame 4,
        // so "Routine.Never" would show that it had outlived its host.
        co_await Until([] { return false; });
        Mark("Routine.Never");
    }
};

TEST(Lifecycle, FrameOrderTable)
{
    // One frame is exactly one fixed step long.
    Journal journal;
    TestRuntime rt({.frameTime = 0.02});
    // Rendering writes into the same journal as the hooks, which fixes its place between
    // LateUpdate and the end-of-frame waits.
    rt.runtime().onRender = [&] { journal.Add("Render"); };

    auto* object = SceneObject::Create("Probe");
    // Awake and OnEnable run inside AddComponent, before any step, hence their frame 0. The Ref
    // turns false once the component is destroyed, so it can still be tested after the last step.
    Ref<PhaseRecorder> probe = object->AddComponent<PhaseRecorder>(&journal);
    rt.Step(5);

    const std::vector<Entry> expected = {
        {0, "Awake"},
        {0, "OnEnable"},
        {1, "Start"},
        {1, "Routine"},
        {1, "FixedUpdate"},
        {1, "Routine.FixedStep"},
        {1, "Update"},
        {1, "LateUpdate"},
        {1, "Render"},
        {1, "Routine.EndOfFrame"},
        {2, "FixedUpdate"},
        {2, "Update"},
        {2, "Routine.NextFrame"},
        {2, "LateUpdate"},
        {2, "Render"},
        {3, "FixedUpdate"},
        {3, "Update"},
        {3, "Routine.Seconds"},
        {3, "LateUpdate"},
        {3, "Render"},
        {4, "FixedUpdate"},
        {4, "Update"}, // destroys its object: no LateUpdate, the routine stops
        {4, "Render"},
        {4, "OnDisable"},
        {4, "OnDestroy"},
        {5, "Render"},
    };
    EXPECT_EQ(journal.entries, expected);
    EXPECT_FALSE(probe);
}

// Adds a recorder to a new object during its first Update.
class Spawner : public Component
{
public:
    explicit Spawner(Journal* j) : journal(j) {}
    Journal* journal;

protected:
    void Update() override
    {
        // The frame check limits this to one spawn; without it every Update would add another
        // "late" object.
        if (Time::frameCount() == 1)
            SceneObject::Create("Late")->AddComponent<Recorder>(journal, "late");
    }
};

TEST(Lifecycle, ComponentAddedDuringFrameAwakesAtOnceAndStartsNextFrame)
{
    // Declared before the runtime and so destroyed after it: a hook that a Recorder receives while
    // the runtime goes down still has a journal to write to.
    Journal journal;
    TestRuntime rt({.frameTime = 0.02});
    SceneObject::Create("Spawner")->AddComponent<Spawner>(&journal);
    rt.Step(2);

    const std::vector<Entry> expected = {
        {1, "late.Awake"},       {1, "late.OnEnable"}, {2, "late.Start"},
        {2, "late.FixedUpdate"}, {2, "late.Update"},   {2, "late.LateUpdate"},
    };
    EXPECT_EQ(journal.entries, expected);
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationAndStartsTheFrameAfter)
{
    Journal journal;
    TestRuntime rt;
    auto* object = SceneObject::Create("Sleeper");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal);
    rt.Step(2);
    EXPECT_TRUE(journal.entries.empty());

    object->SetActive(true);
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Awake", "OnEnable"}));
    // Switching off and on again before the first frame repeats the enable pair but not Awake, and
    // Start still comes just once, in the next step.
    object->SetActive(false);
    object->SetActive(true);
    rt.Step();
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start",
                                                         "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentAwakesButGetsNoFrameCallbacks)
{
    Journal journal;
    TestRuntime rt({.frameTime = 0.02});
    auto* object = SceneObject::Create("Object");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(&journal);
    // Disabled while the object is inactive, so Awake has not run yet. Activation then delivers
    // Awake alone, and OnEnable and Start stay due until the component is enabled.
    recorder->SetEnabled(false);
    object->SetActive(true);
    rt.Step();
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"Awake"});
    EXPECT_FALSE(recorder->isActiveAndEnabled());

    recorder->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(journal.Texts(),
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, DestroyingANeverActivatedObjectRunsNoDestroyHook)
{
    Journal journal;
    TestRuntime rt;
    auto* object = SceneObject::Create("Never");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal);
    // OnDestroy is the counterpart of Awake: a component that never woke gets neither. The step
    // below lets the deferred destruction happen before the journal is checked.
    Destroy(object);
    rt.Step();
    EXPECT_TRUE(journal.entries.empty());
}

// A hook that switches its own object off in the middle of activation.
class SwitchOffInAwake : public Recorder
{
public:
    using Recorder::Recorder;

protected:
    void Awake() override
    {
        Recorder::Awake();
        // This runs in the middle of AddComponent or SetActive(true), so both must look at the
        // active state again after each Awake before they call the next hook.
        gameObject().SetActive(false);
    }
};

TEST(Lifecycle, DeactivationFromAwakeStopsTheActivationCascade)
{
    Journal journal;
    TestRuntime rt;

    // Added to an active object: Awake turns the object off before OnEnable could run.
    auto* first = SceneObject::Create("First");
    first->AddComponent<SwitchOffInAwake>(&journal, "a");
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"a.Awake"});
    EXPECT_FALSE(first->activeInHierarchy());

    // Activated with two components and a child: the second component and the child stay asleep.
    journal.entries.clear();
    auto* second = SceneObject::Create("Second");
    second->SetActive(false);
    second->AddComponent<SwitchOffInAwake>(&journal, "b");
    second->AddComponent<Recorder>(&journal, "c");
    // The parent is inactive, so adding this component wakes nothing; the child waits for the
    // activation of its parent.
    SceneObject::Create("Child", &second->transform())->AddComponent<Recorder>(&journal, "child");
    second->SetActive(true);
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"b.Awake"});
    EXPECT_FALSE(second->activeInHierarchy());
    // A whole frame later there is still no new entry, so the rest of the cascade was dropped and
    // not merely postponed.
    rt.Step();
    EXPECT_EQ(journal.Texts(), std::vector<std::string>{"b.Awake"});
}

// Records its Update into a shared order list.
class Ordered : public Component
{
public:
    Ordered(std::vector<std::string>* out, std::string n, int order) : _out(out), _name(std::move(n)), _order(order) {}
    // Lower values update earlier: -10 runs before 0, and 0 before 10.
    int ExecutionOrder() const override { return _order; }

protected:
    void Update() override { _out->push_back(_name); }

private:
    std::vector<std::string>* _out;
    std::string _name;
    int _order;
};

TEST(Lifecycle, ExecutionOrderIsPriorityThenCreation)
{
    TestRuntime rt;
    std::vector<std::string> order;
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    // The additions alternate between the two objects, so the order can come neither from the
    // objects nor from the calls alone. Priorities 0, -10, 0, 10 sort to b-first, a0, a1, b-last,
    // and the tie at 0 keeps a0 ahead of a1.
    a->AddComponent<Ordered>(&order, "a0", 0);
    b->AddComponent<Ordered>(&order, "b-first", -10);
    a->AddComponent<Ordered>(&order, "a1", 0);
    b->AddComponent<Ordered>(&order, "b-last", 10);
    rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b-first", "a0", "a1", "b-last"}));

    // Components that join later fall into place by priority, after equals already there.
    order.clear();
    SceneObject::Create("C")->AddComponent<Ordered>(&order, "c-early", -5);
    SceneObject::Create("D")->AddComponent<Ordered>(&order, "d0", 0);
    rt.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b-first", "c-early", "a0", "a1", "d0", "b-last"}));
}

TEST(Lifecycle, UpdateAndLateUpdateRunAtTimeScaleZero)
{
    Journal journal;
    TestRuntime rt;
    SceneObject::Create("Object")->AddComponent<Recorder>(&journal);
    // No scaled time passes at scale zero, so no fixed step ever falls due, while the three frames
    // themselves still run.
    Time::SetTimeScale(0.0f);
    rt.Step(3);
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    for (const auto& e : journal.entries) {
        updates += e.what == "Update";
        lateUpdates += e.what == "LateUpdate";
        fixedUpdates += e.what == "FixedUpdate";
    }
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(lateUpdates, 3);
    EXPECT_EQ(fixedUpdates, 0);
}

// Throws from the hook named at construction.
class Thrower : public Component
{
public:
    explicit Thrower(std::string hook) : _hook(std::move(hook)) {}

protected:
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void Update() override { Throw("Update"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
    bool OnMessage(std::string_view message, const MessageArg&) override
    {
        // A message is treated like a hook name, so "Ping" makes the handler throw only in the run
        // constructed with "Ping".
        Throw(std::string(message));
        return true;
    }
    void OnApplicationPause(bool) override { Throw("OnApplicationPause"); }

private:
    void Throw(const std::string& hook)
    {
        if (hook == _hook)
            throw std::runtime_error("boom in " + hook);
    }
    std::string _hook;
};

TEST(Lifecycle, ExceptionInAnyHookIsLoggedAndTheFrameGoesOn)
{
    const char* hooks[] = {"Awake",      "OnEnable",  "Start",     "FixedUpdate",        "Update",
                           "LateUpdate", "OnDisable", "OnDestroy", "OnApplicationPause", "Ping"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        Journal journal;
        TestRuntime rt({.frameTime = 0.02});
        auto* object = SceneObject::Create("Faulty");
        // The faulty component joins before the recorder. Equal priorities update in creation
        // order, so an exception that broke off the loop would cost the recorder its Update.
        object->AddComponent<Thrower>(hook);
        object->AddComponent<Recorder>(&journal);
        rt.Step();
        rt.runtime().SetApplicationPaused(true);
        object->SendMessage("Ping");
        // Destroying before the second step keeps frame callbacks out of it: the first step gives
        // Start to LateUpdate, the second only OnDisable and OnDestroy. Each hook therefore throws
        // once per run.
        Destroy(object);
        rt.Step();

        // The healthy neighbour saw every hook.
        EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                                             "LateUpdate", "OnDisable", "OnDestroy"}));
        // An assertion and not an expectation, because back() below needs at least one captured
        // message.
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& message = rt.log().Captured().back().message;
        EXPECT_NE(message.find(std::string("boom in ") + hook), std::string::npos) << message;
        EXPECT_NE(message.find("Faulty"), std::string::npos) << message;
    }
}

} // namespace
