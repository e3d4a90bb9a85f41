#include "engine/runtime/Runtime.h"

#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MemoryStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {

static Runtime* g_current = nullptr;

static std::string DefaultAssetsDir()
{
    if (const char* env = std::getenv("NITRO_ASSETS_DIR"); env && *env)
        return env;
#ifdef NITRO_ASSETS_DIR
    return NITRO_ASSETS_DIR;
#else
    return "assets";
#endif
}

Runtime::Runtime(RuntimeOptions options) : _previous(g_current), _random(options.seed)
{
    g_current = this;
    _store = options.store ? std::move(options.store) : std::make_unique<MemoryStore>();
    _scenes = std::make_unique<SceneManager>();
    _assets = std::make_unique<AssetManager>(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir);
    _physics = std::make_unique<PhysicsWorld>();
    _tweens = std::make_unique<TweenManager>();
    _input = std::make_unique<Input>();
    _audio = std::make_unique<AudioSystem>();
    _renderSettings = std::make_unique<RenderSettings>();
    _javaBridge = std::make_unique<JavaBridge>();
    _ui = std::make_unique<UiSystem>();
    // Resets may reach for any service of the runtime, so they run once all exist.
    StaticReset::RunAll();
}

Runtime::~Runtime()
{
    // Scenes go first so that OnDestroy hooks still find every service, and static state is
    // cleared while the services it may hold on to are still there.
    _scenes->UnloadAll();
    _routines.StopEverything();
    StaticReset::RunAll();
    _store->Flush();
    _ui.reset();
    _tweens.reset();
    _physics.reset();
    _scenes.reset();
    g_current = _previous;
}

Runtime& Runtime::Current()
{
    if (!g_current)
        throw std::logic_error("no engine runtime is running");
    return *g_current;
}

bool Runtime::HasCurrent()
{
    return g_current != nullptr;
}

void Runtime::QueueDestroy(SceneObject* object)
{
    _destroyObjects.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component)
{
    _destroyComponents.emplace_back(component);
}

void Runtime::Frame(double unscaledSeconds)
{
    AdvanceTime(unscaledSeconds);
    LoadPhase();
    InputPhase();
    RunFixedSteps();
    UpdatePhase();
    UiPhase();
    RenderPhase();
    EndPhase();
    _store->EndFrame();
}

void Runtime::AdvanceTime(double unscaledSeconds)
{
    TimeState& t = _time;
    std::int64_t realNs = std::isfinite(unscaledSeconds) && unscaledSeconds > 0
                              ? std::llround(unscaledSeconds * double(TimeState::NS))
                              : 0;
    t.realtimeNs += realNs;
    t.unscaledDeltaNs = std::min(realNs, t.maximumDeltaNs);
    t.deltaNs = std::llround(double(t.unscaledDeltaNs) * double(t.timeScale));
    t.unscaledTimeNs += t.unscaledDeltaNs;
    t.timeNs += t.deltaNs;
    ++t.frameCount;
    _clock.Advance(double(realNs) / double(TimeState::NS));
}

void Runtime::LoadPhase()
{
    _assets->Update();
    _scenes->Update();
    _javaBridge->Update();
}

void Runtime::InputPhase()
{
    _input->Poll();
    // Components added since the last frame join before anything of this frame reaches them.
    _behaviours.BeginFrame();
    // Pointer events come before Update, so the game sees this frame's clicks in this frame.
    Guarded("UI events", [&] { _ui->eventSystem().Process(); });
}

void Runtime::UpdatePhase()
{
    const TimeState& t = _time;
    _behaviours.ForEachLive([](Component& c) { Guarded([&] { return c.Where("Update"); }, [&] { c.Update(); }); });
    _routines.Resume(RoutinePhase::Update);
    _tweens->Update(TimeState::Seconds(t.deltaNs), TimeState::Seconds(t.unscaledDeltaNs));
    _audio->Update(TimeState::Seconds(t.unscaledDeltaNs));
    _behaviours.ForEachLive(
        [](Component& c) { Guarded([&] { return c.Where("LateUpdate"); }, [&] { c.LateUpdate(); }); });
}

void Runtime::UiPhase()
{
    Guarded("UI layout", [&] { _ui->Update(); });
}

void Runtime::RenderPhase()
{
    if (onRender)
        Guarded("render", onRender);
}

void Runtime::EndPhase()
{
    _routines.Resume(RoutinePhase::EndOfFrame);
    DestroyMarked();
}

void Runtime::RunFixedSteps()
{
    TimeState& t = _time;
    // Without a step nothing is due, and nothing may pile up for when there is one again.
    if (t.fixedDeltaNs <= 0) {
        t.fixedAccumulatorNs = 0;
        return;
    }
    t.fixedAccumulatorNs += t.deltaNs;
    int steps = 0;
    while (t.fixedAccumulatorNs >= t.fixedDeltaNs) {
        // Too far behind, or paused by the previous step: drop the backlog rather than spiral
        // or make up for the pause later.
        if (steps == t.maxFixedStepsPerFrame || t.timeScale <= 0.0f || t.fixedDeltaNs <= 0) {
            t.fixedAccumulatorNs = 0;
            break;
        }
        const std::int64_t step = t.fixedDeltaNs;
        t.fixedAccumulatorNs -= step;
        t.fixedTimeNs += step;
        t.inFixedStep = true;
        _behaviours.ForEachLive(
            [](Component& c) { Guarded([&] { return c.Where("FixedUpdate"); }, [&] { c.FixedUpdate(); }); });
        _physics->Step(TimeState::Seconds(step));
        _routines.CountFixedStep();
        _routines.Resume(RoutinePhase::FixedStep);
        t.inFixedStep = false;
        ++steps;
    }
}

void Runtime::DestroyMarked()
{
    // Destruction hooks may mark more; keep going until nothing is left, but a hook that marks
    // something new every time does not hang the frame: the rest waits for the next frame.
    constexpr int MAX_ROUNDS = 64;
    for (int round = 0; !_destroyObjects.empty() || !_destroyComponents.empty(); ++round) {
        if (round == MAX_ROUNDS) {
            Log::Error("destruction hooks keep destroying more; the rest is left for the next frame");
            break;
        }
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c)
                continue;
            SceneObject& owner = c->gameObject();
            c->RunDestroy();
            std::erase_if(owner._components, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.get())
                o->DestroyNow();
        _scenes->ActiveScene().RemoveDestroyed();
        _scenes->PersistentScene().RemoveDestroyed();
    }
    _behaviours.Compact();
}

void Runtime::SetApplicationPaused(bool paused)
{
    _behaviours.ForEachLive([&](Component& c) {
        Guarded([&] { return c.Where("OnApplicationPause"); }, [&] { c.OnApplicationPause(paused); });
    });
    _application.pauseChanged.Raise(paused);
    // A paused application may be killed without another word: its saves go to disk now.
    if (paused)
        _store->Flush();
}

void Runtime::SetApplicationFocus(bool focused)
{
    // Components hear first, while the presses they follow still hold, so that they can tell a
    // cut-off press from a finished one; then a press the player cannot finish in a window without
    // focus is let go, not clicked.
    _behaviours.ForEachLive([&](Component& c) {
        Guarded([&] { return c.Where("OnApplicationFocus"); }, [&] { c.OnApplicationFocus(focused); });
    });
    if (!focused)
        Guarded("UI events", [&] { _ui->eventSystem().InterruptAll(); });
    _application.focusChanged.Raise(focused);
    if (!focused)
        _store->Flush();
}

} // namespace engine
