/*
 * Drives an Animator with small state machines and checks which state it is in, the pose it
 * writes, the events it sends and what it logs. A test hands a controller to SetController, which
 * enters the default state, then sets parameters; transitions are taken in the next Update or
 * runtime step. The clips hold a different constant x per state, so the body's position tells
 * which clip is playing or how far a blend has gone. The last tests build controllers from JSON
 * and expect a broken one to give null and a single logged error.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using animtest::MoveX;
using animtest::Recorder;
using animtest::WithEvents;
using nlohmann::json;
using TestRuntime = engine::testing::TestRuntime;

namespace {

// The unnamed namespace keeps this helper apart from the one of the same name in
// AnimationTest.cpp.
engine::testing::TestRuntimeOptions Frames(double frameTime)
{
    engine::testing::TestRuntimeOptions o;
    o.frameTime = frameTime;
    return o;
}

AnimatorCondition If(std::string parameter)
{
    return {AnimatorConditionMode::If, std::move(parameter), 0.0f};
}

// A car body: idle (x 0), a 0.5 s hit-fly (x 5) that returns to idle at its end, and a drive
// state (x 10) entered on a bool with a one-second cross-fade.
std::shared_ptr<AnimatorController> CarController()
{
    // Built anew on each call, so a test may edit its controller without affecting another. Tests
    // reach states and transitions by index, so their order matters.
    auto c = std::make_shared<AnimatorController>();
    c->name = "CarBody";
    c->parameters = {{"Idle", AnimatorParameterType::Trigger},
                     {"HitFlyL", AnimatorParameterType::Trigger},
                     {"Drive", AnimatorParameterType::Bool},
                     {"Lane", AnimatorParameterType::Int, 0.0f, 1},
                     {"Speed", AnimatorParameterType::Float, 0.5f}};
    c->states = {{"Idle", MoveX("CarIdle", 1.0f, 0.0f, 0.0f, WrapMode::Loop), 1.0f, {}},
                 {"HitFly", WithEvents(MoveX("CarHitFly", 0.5f, 5.0f, 5.0f), {{0.5f, 1}}, "OnStopAnimation"), 1.0f, {}},
                 {"Drive", MoveX("CarDrive", 1.0f, 10.0f, 10.0f, WrapMode::Loop), 1.0f, {}}};
    // The values after the conditions are hasExitTime, exitTime and duration. Drive waits for its
    // bool, ignores exit time and fades for 1 s. HitFly has no conditions and leaves when
    // normalised time reaches 1, without a fade.
    c->states[0].transitions.push_back({"Drive", {If("Drive")}, false, 1.0f, 1.0f});
    c->states[1].transitions.push_back({"Idle", {}, true, 1.0f, 0.0f});
    // These can be taken whatever state is current, so a hit may interrupt idling or driving.
    // Index 0 must stay the transition to Idle, because a test below changes its
    // canTransitionToSelf.
    c->anyStateTransitions = {{"Idle", {If("Idle")}}, {"HitFly", {If("HitFlyL")}}};
    c->defaultState = "Idle";
    return c;
}

struct Car
{
    // Leaves the animator without a controller, so a test can edit one first or check that it is
    // refused.
    explicit Car(double frameTime = 0.125) : rt(Frames(frameTime))
    {
        body = SceneObject::Create("Body");
        animator = body->AddComponent<Animator>();
        rec = body->AddComponent<Recorder>();
    }
    float X() const { return body->transform().localPosition.x; }

    TestRuntime rt;
    SceneObject* body;
    Animator* animator;
    Recorder* rec;
};

} // namespace

TEST(Animator, TriggerAndUpdateZeroReachTheStateAndPoseAtOnce)
{
    Car car;
    car.animator->SetEnabled(false); // the car switches its animator off; Update(0) still works
    ASSERT_TRUE(car.animator->SetController(CarController()));
    EXPECT_TRUE(car.animator->IsName("Idle"));

    car.animator->SetTrigger("HitFlyL");
    // A step of zero length still evaluates transitions and writes the pose, so callers see the
    // new state without waiting for a frame. This transition has no fade, so x goes straight to 5,
    // and taking it clears the trigger.
    car.animator->Update(0.0f);
    EXPECT_TRUE(car.animator->IsName("HitFly"));
    EXPECT_EQ(car.animator->currentStateName(), "HitFly");
    EXPECT_FALSE(car.animator->IsInTransition());
    EXPECT_FLOAT_EQ(car.X(), 5.0f);
    EXPECT_FALSE(car.animator->GetBool("HitFlyL")) << "the transition took the trigger";

    car.animator->SetTrigger("Idle");
    car.animator->Update(0.0f);
    EXPECT_TRUE(car.animator->IsName("Idle"));
    EXPECT_FLOAT_EQ(car.X(), 0.0f);
}

TEST(Animator, ExitTimeLeavesAStateWhenItsClipEnds)
{
    Car car(0.125);
    car.animator->SetController(CarController());
    car.animator->SetTrigger("HitFlyL");
    // The frame that takes the transition leaves HitFly at time 0. Three more frames give 0.375 /
    // 0.5 = 0.75, and the fourth reaches 1.0. In that frame the end event must still be sent
    // although the state is left at once.
    car.rt.Step(); // takes the transition
    EXPECT_TRUE(car.animator->IsName("HitFly"));
    car.rt.Step(3);
    EXPECT_TRUE(car.animator->IsName("HitFly"));
    EXPECT_FLOAT_EQ(car.animator->currentNormalizedTime(), 0.75f);
    car.rt.Step();
    EXPECT_TRUE(car.animator->IsName("Idle"));
    EXPECT_EQ(car.rec->Count("OnStopAnimation"), 1) << "the event at the end fires once";
    car.rt.Step(8);
    EXPECT_EQ(car.rec->Count("OnStopAnimation"), 1);
}

TEST(Animator, ConditionsCompareParametersWithThresholds)
{
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    struct Row
    {
        const char* name;
        T type;
        M mode;
        float threshold;
        // Runs after SetController, because the animator holds the current parameter values and
        // the controller only their types and defaults.
        std::function<void(Animator&)> set;
        bool taken;
    } rows[] = {
        {"bool if, set", T::Bool, M::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool if, clear", T::Bool, M::If, 0, [](Animator&) {}, false},
        {"bool ifNot, clear", T::Bool, M::IfNot, 0, [](Animator&) {}, true},
        {"trigger if, reset again", T::Trigger, M::If, 0,
         [](Animator& a) {
             // Setting and resetting before any update leaves no trigger pending, so the
             // transition must not be taken.
             a.SetTrigger("p");
             a.ResetTrigger("p");
         },
         false},
        {"float greater, above", T::Float, M::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {"float greater, equal", T::Float, M::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {"float less, below", T::Float, M::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
        {"int greater, above", T::Int, M::Greater, 2, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int less, equal", T::Int, M::Less, 2, [](Animator& a) { a.SetInteger("p", 2); }, false},
        {"int equals", T::Int, M::Equals, 2, [](Animator& a) { a.SetInteger("p", 2); }, true},
        {"int equals, other", T::Int, M::Equals, 2, [](Animator& a) { a.SetInteger("p", 1); }, false},
        {"int notEqual", T::Int, M::NotEqual, 2, [](Animator& a) { a.SetInteger("p", 1); }, true},
        {"int notEqual, same", T::Int, M::NotEqual, 0, [](Animator&) {}, false},
        {"wrong type is ignored", T::Int, M::Equals, 2, [](Animator& a) { a.SetFloat("p", 2.0f); }, false},
    };
    for (const Row& r : rows) {
        TestRuntime rt;
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"p", r.type}};
        // Neither state has a clip, so the outcome rests on the condition alone. A row that leaves
        // p untouched tests its default: the int is 0, which is why notEqual 0 is not taken.
        c->states = {{"A", nullptr, 1.0f, {{"B", {{r.mode, "p", r.threshold}}}}}, {"B", nullptr, 1.0f, {}}};
        auto* a = SceneObject::Create("O")->AddComponent<Animator>();
        ASSERT_TRUE(a->SetController(c)) << r.name;
        r.set(*a);
        // One zero-length update is enough to take the transition if its condition holds.
        a->Update(0.0f);
        EXPECT_EQ(a->IsName("B"), r.taken) << r.name;
    }
}

TEST(Animator, AnyStateTransitionCanBeKeptFromRestartingItsState)
{
    Car car;
    auto c = CarController();
    // Idle is already current, so its own any-state transition is blocked and the trigger is not
    // used up. After 0.6 s of a 1 s clip the normalised time therefore stays 0.6.
    c->anyStateTransitions[0].canTransitionToSelf = false;
    car.animator->SetController(c);
    car.animator->Update(0.6f);
    car.animator->SetTrigger("Idle");
    car.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(car.animator->currentNormalizedTime(), 0.6f) << "not restarted";
    EXPECT_TRUE(car.animator->GetBool("Idle")) << "the trigger waits";

    // Edits the controller the animator is already running, with no new SetController. The trigger
    // left from before is still set, so the next update takes the transition and restarts Idle at
    // 0.
    c->anyStateTransitions[0].canTransitionToSelf = true;
    car.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(car.animator->currentNormalizedTime(), 0.0f) << "restarted";
    EXPECT_FALSE(car.animator->GetBool("Idle"));
}

TEST(Animator, TransitionWithDurationCrossFadesThePoses)
{
    Car car(0.125);
    car.animator->SetController(CarController());
    car.rt.Step();
    car.animator->SetBool("Drive", true);
    // IsName reports Drive as soon as the fade begins, not when it ends. This frame starts the
    // fade at weight 0; four more give 0.5 and x = 0.5 * 10 = 5, and eight complete it.
    car.rt.Step(); // starts the one-second fade
    EXPECT_TRUE(car.animator->IsName("Drive"));
    EXPECT_TRUE(car.animator->IsInTransition());
    car.rt.Step(4);
    EXPECT_NEAR(car.X(), 5.0f, 1e-4f);
    car.rt.Step(4);
    EXPECT_FALSE(car.animator->IsInTransition());
    EXPECT_FLOAT_EQ(car.X(), 10.0f);
}

TEST(Animator, OverrideControllerPlaysReplacementClips)
{
    Car car;
    auto base = CarController();
    auto truck = std::make_shared<AnimatorOverrideController>(base);
    auto truckIdle = MoveX("TruckIdle", 1.0f, 7.0f, 7.0f, WrapMode::Loop);
    // Overrides are keyed by the name of the clip in the base controller, not by state name. A
    // name the base doesn't play is refused with a warning.
    EXPECT_TRUE(truck->SetOverride("CarIdle", truckIdle));
    EXPECT_FALSE(truck->SetOverride("Nope", truckIdle));
    EXPECT_TRUE(car.rt.log().Contains("plays no clip 'Nope'", LogLevel::Warning));
    EXPECT_EQ(truck->GetOverride("CarIdle"), truckIdle);

    ASSERT_TRUE(car.animator->SetController(truck));
    car.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(car.X(), 7.0f);
    EXPECT_EQ(truck->animationClips().front(), truckIdle);

    // Changed while playing: the next step plays it. An override of the override wins.
    auto own = std::make_shared<AnimatorOverrideController>(truck);
    own->SetOverride("CarIdle", MoveX("MyIdle", 1.0f, 3.0f, 3.0f, WrapMode::Loop));
    car.animator->SetController(own);
    car.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(car.X(), 3.0f);
    // A null clip removes the override, so the lookup falls through to the next controller in the
    // chain: x goes from 3 back to the truck's 7, not to the base's 0.
    own->SetOverride("CarIdle", nullptr);
    car.animator->Update(0.0f);
    EXPECT_FLOAT_EQ(car.X(), 7.0f);
}

TEST(Animator, RunsOnRealTimeWhenAsked)
{
    Car car(0.125);
    car.animator->useUnscaledTime = true;
    car.animator->SetController(CarController());
    car.animator->SetTrigger("HitFlyL");
    Time::SetTimeScale(0.0f);
    // One frame takes the transition and four play the 0.5 s clip, so the car is idle again after
    // five, even with game time stopped.
    car.rt.Step(5);
    EXPECT_TRUE(car.animator->IsName("Idle"));
    EXPECT_EQ(car.rec->Count("OnStopAnimation"), 1);
}

TEST(Animator, LogsParameterChangesFromCode)
{
    Car car;
    car.animator->SetController(CarController());
    EXPECT_EQ(car.animator->GetInteger("Lane"), 1);
    EXPECT_FLOAT_EQ(car.animator->GetFloat("Speed"), 0.5f);
    car.rt.Step(2);
    car.animator->SetBool("Drive", true);
    // Setting the value a parameter already has adds no log entry. Of the calls in this test, four
    // change something: Drive, Lane, Idle and Speed.
    car.animator->SetBool("Drive", true); // no change
    car.animator->SetInteger("Lane", 2);
    car.rt.Step();
    car.animator->SetTrigger("Idle");
    car.animator->SetFloat("Speed", 1.5f);
    car.animator->SetBool("Missing", true);
    // The second call for the same missing name adds no warning. With the wrong type used for Lane
    // that makes 2 warnings, and none of these three calls enters the parameter log.
    car.animator->SetBool("Missing", true);
    car.animator->SetBool("Lane", true);

    const auto& log = car.animator->parameterLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].parameter, "Drive");
    EXPECT_EQ(log[0].value, 1.0f);
    // Entries carry the number of frames completed when the call was made: 2 after Step(2), then 3
    // after one more.
    EXPECT_EQ(log[0].frame, 2u);
    EXPECT_EQ(log[1].parameter, "Lane");
    EXPECT_EQ(log[1].value, 2.0f);
    EXPECT_EQ(log[2].parameter, "Idle");
    EXPECT_EQ(log[2].frame, 3u);
    EXPECT_EQ(log[3].value, 1.5f);
    EXPECT_EQ(car.rt.log().Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(car.rt.log().Contains("no parameter 'Missing'", LogLevel::Warning));
    EXPECT_TRUE(car.rt.log().Contains("parameter 'Lane' is a int, not a bool", LogLevel::Warning));
}

TEST(Animator, PlayJumpsToAState)
{
    Car car;
    car.animator->SetController(CarController());
    // Takes effect without an update. The second argument is the normalised time to start at.
    EXPECT_TRUE(car.animator->Play("Drive", 0.5f));
    EXPECT_TRUE(car.animator->IsName("Drive"));
    EXPECT_FLOAT_EQ(car.animator->currentNormalizedTime(), 0.5f);
    EXPECT_FALSE(car.animator->Play("Fly"));
    EXPECT_TRUE(car.animator->IsName("Drive"));
}

TEST(Animator, UnsoundControllerIsRefused)
{
    Car car;
    auto c = CarController();
    // An edit in code bypasses the checks made when loading JSON, so SetController must find the
    // unknown destination itself. It rejects the controller as a whole and leaves the animator
    // with none.
    c->states[1].transitions[0].destination = "Landing";
    EXPECT_FALSE(car.animator->SetController(c));
    EXPECT_EQ(car.animator->controller(), nullptr);
    EXPECT_TRUE(car.rt.log().Contains(
        "controller 'CarBody' refused: transition from 'HitFly' to unknown state 'Landing'", LogLevel::Error));
    car.animator->Update(0.1f); // nothing to run, nothing breaks
    EXPECT_EQ(car.animator->currentStateName(), "");
}

namespace {
// The error test below damages copies of this text by key and index, such as states[0] or
// anyState[0], so reordering entries changes what its rows test. Shared_Air is left out of the
// clips list on purpose: it has to come from the lookup function.
const char* CONTROLLER_JSON = R"({
    "name": "CarBody",
    "parameters": [
        {"name": "Idle", "type": "trigger"},
        {"name": "IsGround", "type": "bool", "default": true},
        {"name": "Lane", "type": "int", "default": 1}
    ],
    "clips": [
        {"name": "Car_Idle", "wrap": "loop", "length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0]]}]}
    ],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": "Car_Idle", "transitions": [
            {"to": "Air", "conditions": [{"parameter": "IsGround", "mode": "ifNot"}], "duration": 0.1}
        ]},
        {"name": "Air", "clip": "Shared_Air", "speed": 2, "transitions": [{"to": "Idle", "exitTime": 1}]}
    ],
    "anyState": [{"to": "Idle", "conditions": [{"parameter": "Idle", "mode": "if"}]}]
})";

// Clips kept outside the controller file.
AnimatorController::ClipLookup SharedClips()
{
    auto air = MoveX("Shared_Air", 1.0f, 0.0f, 1.0f);
    // The lambda keeps the clip alive and returns the same object each time, which lets a test
    // compare pointers. Other names give null, meaning not found.
    return [air](const std::string& n) { return n == "Shared_Air" ? air : nullptr; };
}
} // namespace

TEST(AnimatorControllerJson, ReadsStatesTransitionsAndClips)
{
    TestRuntime rt;
    auto clips = SharedClips();
    auto c = AnimatorController::FromJson(json::parse(CONTROLLER_JSON), "cars/Body.json", clips);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "CarBody");
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->states[0].clip->name, "Car_Idle");
    EXPECT_EQ(c->states[1].clip, clips("Shared_Air"));
    EXPECT_FLOAT_EQ(c->states[1].speed, 2.0f);
    const AnimatorTransition& t = c->states[0].transitions[0];
    EXPECT_EQ(t.destination, "Air");
    EXPECT_FALSE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.duration, 0.1f);
    EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::IfNot);
    // Giving exitTime in the JSON is what turns hasExitTime on; the transition to Air leaves it
    // out and gets false.
    EXPECT_TRUE(c->states[1].transitions[0].hasExitTime);
    EXPECT_TRUE(c->FindParameter("IsGround")->defaultBool);
    EXPECT_EQ(c->FindParameter("Lane")->defaultInt, 1);
    EXPECT_EQ(c->anyStateTransitions.size(), 1u);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(AnimatorControllerJson, BadInputIsOneErrorNamingTheControllerAndTheProblem)
{
    const json good = json::parse(CONTROLLER_JSON);
    struct Row
    {
        const char* name;
        std::function<void(json&)> spoil;
        const char* fragment;
    } rows[] = {
        {"transition to an unknown state", [](json& j) { j["states"][0]["transitions"][0]["to"] = "Jump"; },
         "transition from 'Idle' to unknown state 'Jump'"},
        {"any-state transition to an unknown state", [](json& j) { j["anyState"][0]["to"] = "Gone"; },
         "transition from any state to unknown state 'Gone'"},
        {"unknown default state", [](json& j) { j["defaultState"] = "Start"; }, "default state 'Start'"},
        {"clip found nowhere", [](json& j) { j["states"][0]["clip"] = "Car_Run"; },
         "states[0].clip: unknown clip 'Car_Run'"},
        {"condition on an unknown parameter",
         [](json& j) { j["states"][0]["transitions"][0]["conditions"][0]["parameter"] = "Grounded"; },
         "tests unknown parameter 'Grounded'"},
        {"mode that does not fit the type",
         [](json& j) { j["states"][0]["transitions"][0]["conditions"][0]["mode"] = "greater"; },
         "tests parameter 'IsGround' in a way its type does not allow"},
        {"unknown mode", [](json& j) { j["anyState"][0]["conditions"][0]["mode"] = "when"; },
         "anyState[0].conditions[0].mode: unknown mode 'when'"},
        {"transition that would always fire", [](json& j) { j["states"][1]["transitions"][0].erase("exitTime"); },
         "neither conditions nor an exit time"},
        {"two states of one name", [](json& j) { j["states"][1]["name"] = "Idle"; }, "two states named 'Idle'"},
        {"unknown parameter type", [](json& j) { j["parameters"][0]["type"] = "string"; }, "unknown type 'string'"},
        {"misspelt key", [](json& j) { j["states"][0]["transitons"] = json::array(); }, "states[0].transitons"},
        {"no states", [](json& j) { j.erase("states"); }, "states: missing"},
        {"bad inline clip", [](json& j) { j["clips"][0]["wrap"] = 3; }, "clips[0]"},
    };
    for (const Row& r : rows) {
        TestRuntime rt;
        // A fresh copy and a fresh runtime per row keep one row's damage and log entries out of
        // the next.
        json j = good;
        r.spoil(j);
        EXPECT_EQ(AnimatorController::FromJson(j, "cars/Body.json", SharedClips()), nullptr) << r.name;
        // One error is expected even when the damage has several effects. Renaming Air to Idle
        // gives two states one name and also leaves the transition to Air without a target, yet
        // only the duplicate name is reported.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u) << r.name;
        EXPECT_TRUE(rt.log().Contains("cars/Body.json", LogLevel::Error)) << r.name;
        EXPECT_TRUE(rt.log().Contains(r.fragment, LogLevel::Error)) << r.name;
    }
}
