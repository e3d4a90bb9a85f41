// Cost of a whole engine frame in a race-like scene built from templates: 300 cars (box trigger,
// body, two mesh renderers, an animation component) in four lanes along a 2,000-unit road with 40
// overlapping pairs, a camera, a light, a world bend and a post-process volume, 12 cars playing a
// looping clip and 8 running a yoyo tween. Cars that pass the end of the road go back to its start.
// With view = 1 the frame also runs what a renderer does per object before drawing: the camera's
// layer test, the bend and the clip test of every mesh renderer.
//
// The templates are written to a temporary assets folder, so the benchmark needs no data files.

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldBend.h"
#include "engine/tween/TransformTweens.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int CARS = 300;
constexpr int PAIRS = 40;
constexpr int LANES = 4;
constexpr float ROAD = 2000.0f;
constexpr int ANIMATED_EVERY = 25; // 12 cars
constexpr int TWEENED_EVERY = 37;  // 8 cars

const char* const CATALOG = R"({"Bench/Track": "Track.json", "Bench/Car": "Car.json", "Bench/Wobble": "Wobble.json"})";

const char* const TRACK = R"({
  "name": "Track",
  "components": [
    {"type": "Light", "lightType": "Directional", "intensity": 1.1},
    {"type": "WorldBend", "horizontalBend": 3, "verticalBend": -1.5, "pivot": "@MainCamera"},
    {"type": "PostProcessVolume", "profile": {"vignette": {"intensity": 0.3}}}
  ],
  "children": [
    {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [5, 6, -10], "rotation": [15, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600}]}
  ]
})";

const char* const CAR = R"({
  "name": "Car",
  "layer": 8,
  "components": [
    {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.75, 0], "size": [2, 1.5, 4.7]},
    {"type": "Rigidbody", "useGravity": false},
    {"type": "MeshRenderer", "mesh": "Box",
     "material": {"name": "Paint", "shader": "Lit", "color": "#D02828", "floats": {"_Smoothness": 0.5}}},
    {"type": "Animation", "clips": ["Bench/Wobble"]}
  ],
  "children": [
    {"name": "Body", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"shader": "Lit", "color": "#202020"}}]}
  ]
})";

const char* const WOBBLE = R"({
  "name": "Wobble", "wrap": "loop", "length": 0.8,
  "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 1], [0.4, 1.1], [0.8, 1]]}]
})";

// A folder of its own under the system's temporary folder, removed at the end.
class BenchAssets
{
public:
    BenchAssets() : _dir(std::filesystem::temp_directory_path() / ("nitrolanes-race-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(_dir);
        Write("catalog.json", CATALOG);
        Write("Track.json", TRACK);
        Write("Car.json", CAR);
        Write("Wobble.json", WOBBLE);
    }
    ~BenchAssets() { std::filesystem::remove_all(_dir); }
    BenchAssets(const BenchAssets&) = delete;
    BenchAssets& operator=(const BenchAssets&) = delete;

    std::string dir() const { return _dir.string(); }

private:
    void Write(const char* name, const char* text)
    {
        std::ofstream out(_dir / name);
        out << text;
        if (!out)
            throw std::runtime_error("cannot write the benchmark's assets in " + _dir.string());
    }

    std::filesystem::path _dir;
};

void BM_RaceFrame(benchmark::State& state)
{
    const bool viewPass = state.range(0) != 0;
    BenchAssets files;
    engine::testing::TestRuntimeOptions options;
    options.assetsDir = files.dir();
    engine::testing::TestRuntime rt(options);

    engine::SceneObject* track = engine::Assets::Instantiate("Bench/Track");
    if (!track) {
        state.SkipWithError("the track template did not load");
        return;
    }
    std::vector<engine::Transform*> cars;
    std::vector<engine::MeshRenderer*> renderers;
    auto add = [&](int lane, float z) {
        engine::SceneObject* car = engine::Assets::Instantiate("Bench/Car", &track->transform());
        if (!car)
            return;
        const int index = int(cars.size());
        car->transform().localPosition = {float(lane) * 3.5f, 0.0f, z};
        car->GetComponent<engine::Rigidbody>()->velocity = {0.0f, 0.0f, 15.0f + 3.0f * float(lane)};
        if (index % ANIMATED_EVERY == 0)
            car->GetComponent<engine::Animation>()->Play();
        if (index % TWEENED_EVERY == 0)
            engine::TweenLocalMoveBy(car->transform(), {1.5f, 0.0f, 0.0f}, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        cars.push_back(&car->transform());
        for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>())
            renderers.push_back(r);
    };
    const int slots = CARS - PAIRS; // a pair shares one slot
    const float spacing = ROAD / float((slots + LANES - 1) / LANES);
    for (int slot = 0; slot < slots; ++slot) {
        const int lane = slot % LANES;
        const float z = float(slot / LANES) * spacing;
        add(lane, z);
        if ((slot + 1) * PAIRS / slots > slot * PAIRS / slots)
            add(lane, z + 2.0f); // a partner overlapping this car, at its speed
    }
    if (int(cars.size()) != CARS) {
        state.SkipWithError("a car template did not load");
        return;
    }

    int visible = 0;
    if (viewPass) {
        // As a renderer would: the camera's matrices and the bend once a frame, then per object.
        rt.runtime().onRender = [&] {
            const engine::Camera* camera = engine::Camera::main();
            const engine::WorldBendParameters bend = engine::WorldBend::Active()->Parameters();
            const engine::Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
            visible = 0;
            for (const engine::MeshRenderer* r : renderers) {
                if (!r->IsVisibleTo(*camera))
                    continue;
                engine::Vector3 p = engine::WorldBend::BendPoint(r->transform().position(), bend);
                engine::Vector4 clip = viewProjection * engine::Vector4(p, 1.0f);
                if (clip.w > 0 && std::fabs(clip.x) <= clip.w && std::fabs(clip.y) <= clip.w &&
                    std::fabs(clip.z) <= clip.w)
                    ++visible;
            }
        };
    }
    rt.Step(3);
    state.counters["overlapping_pairs"] = double(rt.runtime().physics().ContactCount());

    for (auto _ : state) {
        for (engine::Transform* t : cars)
            if (t->localPosition.z > ROAD)
                t->localPosition.z -= ROAD;
        rt.Step();
    }
    if (viewPass)
        state.counters["visible_renderers"] = double(visible);
    state.counters["objects"] = double(CARS);
    // Time per car per frame, printed with its unit on the console.
    state.counters["per_object"] = benchmark::Counter(double(state.iterations()) * CARS,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaceFrame)->ArgName("view")->Arg(0)->Arg(1);

} // namespace
