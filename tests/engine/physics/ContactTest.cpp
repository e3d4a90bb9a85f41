/*
 * Builds small scenes of boxes, steps the physics world and compares the exact sequence of enter
 * and exit lines that recorder components wrote to a shared journal. Taking the journal also
 * empties it, so each expectation covers only what was heard since the last one. Tests that loop
 * over cases give every row its own runtime and a cleared journal, so no object or contact carries
 * over. Object creation order matters throughout, because it decides which side of a contact is
 * told first. The determinism and teardown tests work without the fixture and manage their own
 * runtime.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Log.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

using namespace physics_test;
using engine::Collider;
using engine::Log;

namespace {

// Half the length is 2, so a car centred at z = 7.5 ends at 9.5, just short of a gate at z = 10.
const Vector3 CAR{2, 1.5f, 4};
// The gate is made first in these scenes, so its side hears first.
const Journal CAR_IN_GATE{"Gate T+ Car", "Car T+ Gate"};
const Journal CAR_OUT_OF_GATE{"Gate T- Car", "Car T- Gate"};

TEST_F(PhysicsTest, BodyPassingTriggerEntersAndLeavesOnce)
{
    struct Row
    {
        const char* name;
        std::function<void(SceneObject& car)> drive;
    };
    const Row rows[] = {
        // 20 units per step through a 0.1-unit gate: both boxes never overlap at a step's end.
        {"fast car, gate inside one step",
         [](SceneObject& car) {
             car.GetComponent<Rigidbody>()->velocity = {0, 0, 1000};
         }},
        {"slow car, several steps inside",
         [](SceneObject& car) {
             // One unit per step: the front reaches 10.5 after the first step, and the rear needs
             // several more to clear the gate.
             car.GetComponent<Rigidbody>()->velocity = {0, 0, 50};
         }},
        {"kinematic body moved past the gate",
         [](SceneObject& car) {
             auto* body = car.GetComponent<Rigidbody>();
             body->isKinematic = true;
             // The move is swept like one made by velocity: the target z = 30 lies beyond the
             // gate, yet the gate must still be noticed.
             body->MovePosition({0, 0, 30});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime run(OneStepPerFrame());
        journal.clear();
        Static("Gate", {0, 0, 10}, {4, 4, 0.1f});
        SceneObject* car = Moving("Car", {0, 0, 7.5f}, CAR, {});
        row.drive(*car);
        // Even a car that is through the gate after one step hears only the enter here; the exit
        // comes with a later step.
        run.Step(1);
        EXPECT_EQ(Take(), CAR_IN_GATE);
        run.Step(20);
        EXPECT_EQ(Take(), CAR_OUT_OF_GATE);
    }
}

TEST_F(PhysicsTest, TeleportsAreNotSwept)
{
    Static("Gate", {0, 0, 10}, {4, 4, 0.1f});
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
    rt.Step();
    // Writing the position directly is a teleport: only the place where the box ends up is tested,
    // not the path between.
    car->transform().localPosition.z = 30; // jumps over the gate
    rt.Step();
    EXPECT_TRUE(Take().empty());
    car->transform().localPosition.z = 10; // and into it: a contact like any other
    rt.Step();
    EXPECT_EQ(Take(), CAR_IN_GATE);
    // Out and back in on separate steps, so the old contact ends before a new one begins and both
    // are heard.
    car->transform().localPosition.z = 100;
    rt.Step();
    car->transform().localPosition.z = 10;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Gate T- Car", "Car T- Gate", "Gate T+ Car", "Car T+ Gate"}));
}

TEST_F(PhysicsTest, PairNeedsABodyAndABodyNeverTouchesItself)
{
    // The two parked boxes coincide, but neither has a body, so they form no pair until one is
    // added below.
    SceneObject* a = Static("ParkedA", {0, 0, -666}, {1, 1, 1});
    Static("ParkedB", {0, 0, -666}, {1, 1, 1});
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
    // The bumper has no body of its own and belongs to the car's, which puts both overlapping
    // boxes on the same body.
    SceneObject* bumper = SceneObject::Create("Bumper", &car->transform());
    bumper->AddComponent<BoxCollider>()->isTrigger = true; // overlaps the car's own box
    rt.Step(3);
    EXPECT_TRUE(Take().empty());

    // One body is enough for the pair, even at rest; turning gravity off keeps it from falling out
    // of the overlap.
    a->AddComponent<Rigidbody>()->useGravity = false;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"ParkedA T+ ParkedB", "ParkedB T+ ParkedA"}));
}

TEST_F(PhysicsTest, SwitchedOffOrDoomedColliderReportsNothing)
{
    struct Row
    {
        const char* name;
        std::function<void(SceneObject& car)> switchOff;
    };
    const Row rows[] = {
        {"collider disabled", [](SceneObject& c) { c.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"object inactive", [](SceneObject& c) { c.SetActive(false); }},
        // Destruction waits for the end of the frame; the step of that frame must already skip it.
        {"object destroyed this frame", [](SceneObject& c) { engine::Destroy(&c); }},
        {"collider destroyed this frame", [](SceneObject& c) { engine::Destroy(c.GetComponent<BoxCollider>()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime run(OneStepPerFrame());
        journal.clear();
        Static("Gate", {0, 0, 10}, {4, 4, 0.1f});
        // At this speed the car would cross the gate in the first step, so an empty journal can
        // only come from the switch-off.
        SceneObject* car = Moving("Car", {0, 0, 7.5f}, CAR, {0, 0, 1000});
        row.switchOff(*car);
        run.Step(3);
        EXPECT_TRUE(Take().empty());
    }
}

// Ending a standing contact from the car's side in each way the game does it, then undoing it
// while the boxes still overlap.
TEST_F(PhysicsTest, ContactEndedMidOverlapSendsExitAndUndoingItEntersAgain)
{
    struct Row
    {
        const char* name;
        std::function<void(SceneObject& car)> end;
        std::function<void(SceneObject& car)> undo; // empty when it cannot be undone
        Journal exits;                              // heard when it ends
    };
    // The expected exits depend on who can still hear. Switching off or destroying the whole car
    // silences its recorder too, leaving only the gate's line; losing just the collider or the
    // body leaves the recorder working, so both sides hear the exit.
    const Row rows[] = {
        {"collider disabled", [](SceneObject& c) { c.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](SceneObject& c) { c.GetComponent<BoxCollider>()->SetEnabled(true); }, CAR_OUT_OF_GATE},
        {"object deactivated",
         [](SceneObject& c) { c.SetActive(false); },
         [](SceneObject& c) { c.SetActive(true); },
         {"Gate T- Car"}},
        {"body disabled", [](SceneObject& c) { c.GetComponent<Rigidbody>()->SetEnabled(false); },
         [](SceneObject& c) { c.GetComponent<Rigidbody>()->SetEnabled(true); }, CAR_OUT_OF_GATE},
        {"object destroyed", [](SceneObject& c) { engine::Destroy(&c); }, nullptr, {"Gate T- Car"}},
        {"collider destroyed", [](SceneObject& c) { engine::Destroy(c.GetComponent<BoxCollider>()); }, nullptr,
         CAR_OUT_OF_GATE},
        {"body destroyed", [](SceneObject& c) { engine::Destroy(c.GetComponent<Rigidbody>()); }, nullptr,
         CAR_OUT_OF_GATE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime run(OneStepPerFrame());
        journal.clear();
        Static("Gate", {0, 0, 0}, {4, 4, 4});
        SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
        run.Step();
        EXPECT_EQ(Take(), CAR_IN_GATE);

        row.end(*car);
        // Several steps, so an exit repeated on each step would show up as extra lines.
        run.Step(3);
        EXPECT_EQ(Take(), row.exits);
        // An undo given as nullptr makes an empty std::function, which tests false; calling it
        // would throw.
        if (row.undo) {
            row.undo(*car);
            // The car has not moved, so the overlap is still there and counts as a fresh contact.
            run.Step(3);
            EXPECT_EQ(Take(), CAR_IN_GATE);
        }
    }
}

TEST_F(PhysicsTest, DisabledComponentHearsNothingWhileItsNeighboursDo)
{
    Static("Gate", {0, 0, 0}, {4, 4, 4});
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
    // This second recorder sits on the same object and shares the journal, so if it heard anything
    // the car's line would appear twice.
    auto* deaf = car->AddComponent<Recorder>();
    deaf->journal = &journal;
    deaf->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(Take(), CAR_IN_GATE);
}

TEST_F(PhysicsTest, CollisionTellsEachSideAboutTheOther)
{
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {0, 0, 10});
    SceneObject* truck = Moving("Truck", {0, 0, 3}, {2, 2, 6}, {0, 0, 4});
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Car C+ Truck", "Truck C+ Car"}));

    const engine::Collision& seen = car->GetComponent<Recorder>()->lastCollision;
    // Each side's record describes the other party: its collider, its body and its object.
    EXPECT_EQ(seen.collider, truck->GetComponent<BoxCollider>());
    EXPECT_EQ(seen.rigidbody, truck->GetComponent<Rigidbody>());
    EXPECT_EQ(&seen.gameObject(), truck);
    // The velocity is the other side's minus the listener's own: 4 - 10 = -6 for the car and 10 -
    // 4 = 6 for the truck.
    EXPECT_FLOAT_EQ(seen.relativeVelocity.z, -6.0f);
    // Car box z [-1.8, 2.2] swept back to -2, truck box [0.08, 6.08] swept back to 0: overlap centre ~1.1.
    EXPECT_NEAR(seen.point.z, 1.1f, 1e-4f);
    EXPECT_FLOAT_EQ(truck->GetComponent<Recorder>()->lastCollision.relativeVelocity.z, 6.0f);

    car->transform().localPosition.z = -50;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Car C- Truck", "Truck C- Car"}));
}

TEST_F(PhysicsTest, ColliderOnChildIsHeardByTheBodysObjectToo)
{
    SceneObject* car = SceneObject::Create("Car");
    car->AddComponent<Rigidbody>()->useGravity = false;
    car->AddComponent<Recorder>()->journal = &journal;
    // The collider is on the child and the body on the parent, so the two objects that should hear
    // the contact are different ones.
    SceneObject* model = SceneObject::Create("Model", &car->transform());
    model->AddComponent<BoxCollider>()->size = CAR;
    model->AddComponent<Recorder>()->journal = &journal;
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<Recorder>()->journal = &journal;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Model C+ Box", "Car C+ Box", "Box C+ Model"}));
    // The box's journal line names the collider's object, Model, while gameObject() on the
    // collision gives the object that carries the body.
    EXPECT_EQ(&box->GetComponent<Recorder>()->lastCollision.gameObject(), car);
    EXPECT_EQ(model->GetComponent<BoxCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
}

// A collider keeps its body and its box between steps; each must follow what it depends on: a body
// added or removed above it, a new parent, a parent moved by writing its field.
TEST_F(PhysicsTest, BodyAndBoxFollowBodiesParentsAndMovesAbove)
{
    SceneObject* car = SceneObject::Create("Car");
    SceneObject* model = SceneObject::Create("Model", &car->transform());
    auto* box = model->AddComponent<BoxCollider>();
    model->AddComponent<Recorder>()->journal = &journal;
    SceneObject* gate = Static("Gate", {0, 0, 20}, {4, 4, 1});
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    auto* outer = car->AddComponent<Rigidbody>();
    outer->useGravity = false;
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), outer);
    // With enabled bodies on both the model and its parent, the nearer one wins; once it is
    // disabled the search goes on to the parent's.
    auto* inner = model->AddComponent<Rigidbody>();
    inner->useGravity = false;
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), inner);
    inner->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), outer);

    SceneObject* trailer = SceneObject::Create("Trailer");
    // The trailer has no body, so the new parent leaves the collider without one, although its old
    // parent still has it.
    model->transform().SetParent(&trailer->transform());
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    model->transform().SetParent(&car->transform());
    rt.Step();
    EXPECT_EQ(box->attachedRigidbody(), outer);
    // The gate stood 20 units away all this time, so changing bodies and parents must not have
    // produced a contact.
    EXPECT_EQ(Take(), Journal{});

    car->transform().localPosition.z = 20; // the parent's field, not the collider's
    rt.Step();
    // The car's object has a body but no recorder, so only Model and Gate write lines.
    EXPECT_EQ(Take(), (Journal{"Model T+ Gate", "Gate T+ Model"}));
    car->transform().localPosition.z = 0;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Model T- Gate", "Gate T- Model"}));
    gate->transform().localPosition.z = 0; // a static collider moved
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Model T+ Gate", "Gate T+ Model"}));
}

// Exits come before enters; pairs go in the creation order of their older collider, whatever
// their places on the road.
TEST_F(PhysicsTest, DispatchOrderFollowsCreationOrder)
{
    // Near's collider is allocated before Far's but attached after it, so an order taken from
    // addresses instead of creation would show.
    auto nearBox = std::make_unique<BoxCollider>();
    auto farBox = std::make_unique<BoxCollider>();
    // Far is attached first although Near was allocated first; the expected order below therefore
    // puts Far ahead.
    for (auto [name, z, box] : {std::tuple{"Far", 50.0f, &farBox}, std::tuple{"Near", 0.0f, &nearBox}}) {
        SceneObject* gate = SceneObject::Create(name);
        gate->transform().localPosition.z = z;
        auto* collider = static_cast<BoxCollider*>(gate->Attach(std::move(*box)));
        collider->size = {4, 4, 4};
        collider->isTrigger = true;
        gate->AddComponent<Recorder>()->journal = &journal;
    }
    // The car's box spans z from -5 to 55 and so touches both gates, at 0 and 50, in the same
    // step.
    SceneObject* car = Moving("Car", {0, 0, 25}, {2, 2, 60}, {});
    Static("Next", {0, 0, 200}, {4, 4, 4});
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Far T+ Car", "Car T+ Far", "Near T+ Car", "Car T+ Near"}));
    // The box now spans 170 to 230: it leaves both gates and reaches Next in one step, which shows
    // the exits ahead of the enter. Next was made after the car, so there the car hears first.
    car->transform().localPosition.z = 200;
    rt.Step();
    EXPECT_EQ(Take(),
              (Journal{"Far T- Car", "Car T- Far", "Near T- Car", "Car T- Near", "Car T+ Next", "Next T+ Car"}));
}

Journal RandomTraffic()
{
    Journal journal; // outlives the runtime, whose teardown still delivers exits
    engine::testing::TestRuntime run(OneStepPerFrame());
    // The fixed seed gives both runs the same scene, so a difference in the journals can only come
    // from the physics or the dispatch.
    engine::RandomGenerator random(7);
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = SceneObject::Create("Obj" + std::to_string(i));
        // Lanes are 3.5 apart and boxes 2 wide, so contacts arise only between boxes in the same
        // lane. Braces evaluate their elements left to right, which fixes the order of the random
        // draws.
        o->transform().localPosition = {float(random.Range(0, 4)) * 3.5f, 0, random.Range(0.0f, 300.0f)};
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {2, 1.5f, 4.7f};
        // Triggers and bodies follow different remainders, so the traffic mixes both contact kinds
        // with static and moving boxes.
        box->isTrigger = i % 3 == 0;
        o->AddComponent<Recorder>()->journal = &journal;
        if (i % 2 == 0) {
            auto* body = o->AddComponent<Rigidbody>();
            body->useGravity = false;
            body->velocity = {0, 0, random.Range(-20.0f, 30.0f)};
        }
    }
    run.Step(200);
    // The explicit copy is made before the runtime is torn down, so exits delivered during
    // teardown stay out of the result.
    return Journal(journal);
}

TEST(PhysicsDeterminism, IdenticalRunsGiveIdenticalOrders)
{
    const Journal first = RandomTraffic();
    // Guards against a hollow pass: two empty journals would also be equal.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, RandomTraffic());
}

// A hook that switches off the other side's collider while its own enter is being delivered:
// the other side must hear neither the enter nor a stray exit.
class SwitchOffOther : public engine::Component
{
protected:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

class Thrower : public engine::Component
{
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad pickup"); }
};

TEST_F(PhysicsTest, HooksMayEndContactsAndThrowMidDispatch)
{
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
    // Added after the car's recorder, which has written its enter by the time this hook turns the
    // coin's collider off.
    car->AddComponent<SwitchOffOther>();
    Static("Coin", {0, 0, 0}, {1, 1, 1});
    rt.Step(2);
    // The coin was never told of the enter, so it gets no exit either; the car heard the enter and
    // must hear the end.
    EXPECT_EQ(Take(), (Journal{"Car T+ Coin", "Car T- Coin"}));

    SceneObject* gate = Static("Gate", {0, 0, 100}, {4, 4, 4});
    // The recorder that comes before the thrower is silenced and a new one is added behind it, so
    // the gate's line proves that the exception did not stop later components from hearing the
    // enter.
    gate->GetComponents<Recorder>()[0]->SetEnabled(false);
    gate->AddComponent<Thrower>();
    gate->AddComponent<Recorder>()->journal = &journal;
    // Otherwise the car would turn off the gate's collider and the gate would hear nothing.
    car->GetComponent<SwitchOffOther>()->SetEnabled(false);
    car->transform().localPosition.z = 100;
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Car T+ Gate", "Gate T+ Car"}));
    EXPECT_TRUE(rt.log().Contains("OnTriggerEnter", engine::LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("bad pickup", engine::LogLevel::Error));
}

TEST_F(PhysicsTest, UnusableBoxIsReportedOnceAndTreatedAsEmpty)
{
    const float nan = std::nanf("");
    struct Row
    {
        const char* name;
        std::function<void(SceneObject& crate)> spoil;
        std::function<void(SceneObject& crate)> mend;
    };
    // Each way of spoiling the box is paired with a way to mend it, so the test can also show that
    // the collider recovers.
    const Row rows[] = {
        {"negative size",
         [](SceneObject& c) {
             c.GetComponent<BoxCollider>()->size = {1, -1, 1};
         },
         [](SceneObject& c) {
             c.GetComponent<BoxCollider>()->size = {1, 1, 1};
         }},
        {"size not a number",
         [&](SceneObject& c) {
             c.GetComponent<BoxCollider>()->size = {nan, 1, 1};
         },
         [](SceneObject& c) {
             c.GetComponent<BoxCollider>()->size = {1, 1, 1};
         }},
        {"center not a number",
         [&](SceneObject& c) {
             c.GetComponent<BoxCollider>()->center = {0, 0, nan};
         },
         [](SceneObject& c) { c.GetComponent<BoxCollider>()->center = {}; }},
        {"position not a number", [&](SceneObject& c) { c.transform().localPosition.x = nan; },
         [](SceneObject& c) { c.transform().localPosition.x = 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime run(OneStepPerFrame());
        journal.clear();
        Moving("Car", {0, 0, 0}, CAR, {});
        SceneObject* crate = Static("Crate", {0, 0, 0}, {1, 1, 1});
        row.spoil(*crate);
        run.Step(5);
        EXPECT_TRUE(Take().empty());
        // Five steps with the same bad box must log one error, not one per step.
        EXPECT_EQ(run.log().Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(run.log().Contains("BoxCollider on 'Crate'", engine::LogLevel::Error));
        EXPECT_TRUE(run.log().Contains("treated as empty", engine::LogLevel::Error));

        row.mend(*crate);
        run.Step();
        EXPECT_EQ(Take(), (Journal{"Car T+ Crate", "Crate T+ Car"}));
    }
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeverTouch)
{
    SceneObject* car = Moving("Car", {0, 0, 0}, CAR, {});
    SceneObject* ghost = Moving("Ghost", {0, 0, 0}, CAR, {}, true);
    car->layer = 8;
    ghost->layer = 9;
    // The pair has no order: it is set as (8, 9), and read and cleared below as (9, 8).
    world().IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(world().GetIgnoreLayerCollision(9, 8));
    rt.Step(2);
    EXPECT_TRUE(Take().empty());
    world().IgnoreLayerCollision(9, 8, false);
    // The boxes overlapped all along, so lifting the rule is enough to start the contact without
    // any movement.
    rt.Step();
    EXPECT_EQ(Take(), (Journal{"Car T+ Ghost", "Ghost T+ Car"}));
}

} // namespace

namespace {

// Each one destroyed makes another, so the runtime's teardown finally frees the last ones
// without their disable hooks; the world must not keep them.
class Respawner : public engine::Component
{
protected:
    // The replacement carries this component too, so destroying it makes yet another and the chain
    // does not end by itself.
    void OnDestroy() override
    {
        SceneObject* next = SceneObject::Create("Again");
        next->AddComponent<BoxCollider>();
        next->AddComponent<Rigidbody>();
        next->AddComponent<Respawner>();
    }
};

TEST(PhysicsTeardown, ObjectsFreedWithoutTheirHooksLeaveTheWorld)
{
    engine::testing::TestRuntime rt(OneStepPerFrame());
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = SceneObject::Create("First");
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
        o->AddComponent<Respawner>();
    }
    rt.Step(2);
    // Three coinciding boxes, each with a body, form 3 * 2 / 2 = 3 pairs. The teardown at the end
    // of this scope is part of the test, since that is where the replacements are made.
    EXPECT_EQ(rt.runtime().physics().ContactCount(), 3u);
}

} // namespace
