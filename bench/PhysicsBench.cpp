// Cost of one physics step on a road: bodies with trigger boxes spread over a road in four lanes,
// 40 overlapping pairs per 300 bodies, each lane at its own speed, and cars recycled to the start
// of the road when they pass its end (as the traffic spawner does). Arguments: bodies, road
// length. The 2,000-unit road gets denser with more bodies; the road that grows with the count
// keeps the density of 300 bodies on 2,000 units.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int LANES = 4;

class Car : public engine::Component
{
public:
    int contacts = 0;

protected:
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
    void OnTriggerExit(engine::Collider&) override { --contacts; }
};

void BM_PhysicsStep(benchmark::State& state)
{
    engine::testing::TestRuntime rt;
    engine::PhysicsWorld& world = rt.runtime().physics();
    const int bodies = int(state.range(0));
    const float road = float(state.range(1));
    const int pairs = bodies * 40 / 300;
    const int perLane = (bodies - pairs + LANES - 1) / LANES; // a pair shares one slot
    const float spacing = road / float(perLane);

    std::vector<engine::Transform*> cars;
    auto add = [&](int lane, float z) {
        engine::SceneObject* o = engine::SceneObject::Create("Car");
        o->transform().localPosition = {float(lane) * 3.5f, 0.0f, z};
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {2.0f, 1.5f, 4.7f};
        box->isTrigger = true;
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->velocity = {0.0f, 0.0f, 15.0f + 3.0f * float(lane)};
        o->AddComponent<Car>();
        cars.push_back(&o->transform());
    };
    const int slots = bodies - pairs;
    for (int slot = 0; slot < slots; ++slot) {
        const int lane = slot % LANES;
        const float z = float(slot / LANES) * spacing;
        add(lane, z);
        if ((slot + 1) * pairs / slots > slot * pairs / slots)
            add(lane, z + 2.0f); // a partner overlapping this car, at its speed
    }
    world.Step(0.02f);
    state.counters["overlapping_pairs"] = double(world.ContactCount());

    for (auto _ : state) {
        for (engine::Transform* t : cars)
            if (t->localPosition.z > road)
                t->localPosition.z -= road;
        world.Step(0.02f);
    }
    state.counters["per_body"] = benchmark::Counter(double(state.iterations()) * bodies,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"bodies", "road"})
    ->Args({100, 2000})
    ->Args({300, 2000})
    ->Args({1000, 2000})
    ->Args({100, 667})
    ->Args({1000, 6667});

} // namespace
