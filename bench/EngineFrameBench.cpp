// Cost of the engine's own frame: an empty runtime, and one with objects that each carry two
// components with trivial updates.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component
{
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

class Mover : public engine::Component
{
protected:
    void FixedUpdate() override { transform().localPosition.z += 0.1f; }
    void LateUpdate() override { transform().localPosition.x = 0; }
};

void BM_EmptyFrame(benchmark::State& state)
{
    engine::testing::TestRuntime rt;
    for (auto _ : state)
        rt.Step();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithObjects(benchmark::State& state)
{
    engine::testing::TestRuntime rt;
    const int objects = int(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* o = engine::SceneObject::Create("Object");
        o->AddComponent<Spinner>();
        o->AddComponent<Mover>();
    }
    rt.Step();
    for (auto _ : state)
        rt.Step();
    // Time per object per frame: an inverted rate is seconds per item, printed with its unit
    // ("39ns") on the console and in seconds in JSON and CSV output.
    state.counters["time_per_object_frame"] = benchmark::Counter(
        double(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000);

} // namespace
