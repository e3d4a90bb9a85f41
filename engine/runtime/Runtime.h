#pragma once
// Everything of one run of the game: scenes, time, routines, physics, tweens, input, audio,
// render state, assets, the store, clock, screen, log and host bridge. One runtime is current at a time;
// the static facades (Time, Log, Random, Input ...) read the current one.
//
// It sits above the subsystems it drives; each phase of a frame is one function below, in order:
// load (due asset loads and scene loads, host messages) -> input (input poll, UI pointer events) -> fixed steps
// (FixedUpdate, physics step and contacts, FixedStep routines) as the accumulator allows -> update
// (new components start, Update, routines, tweens, audio, LateUpdate) -> UI (layout and the draw list)
// -> render -> end (EndOfFrame routines, destruction of what was marked).

#include "engine/core/BehaviourList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetManager;
class PhysicsWorld;
class TweenManager;
class Input;
class AudioSystem;
class RenderSettings;
class JavaBridge;
class UiSystem;
class SceneObject;
class Component;

struct RuntimeOptions
{
    std::uint64_t seed = 1;
    std::unique_ptr<KeyValueStore> store; // an in-memory store when empty
    std::string assetsDir;                // NITRO_ASSETS_DIR, or the build's assets folder, when empty
};

class Runtime
{
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Runs one frame that took `unscaledSeconds` of real time.
    void Frame(double unscaledSeconds);

    // The backend draws here, between LateUpdate and the end of the frame.
    std::function<void()> onRender;

    // Sends OnApplicationPause / OnApplicationFocus to every component and raises the events.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    TimeState& time() { return _time; }
    Logger& logger() { return _logger; }
    RandomGenerator& random() { return _random; }
    Clock& clock() { return _clock; }
    Screen& screen() { return _screen; }
    Application& application() { return _application; }
    KeyValueStore& store() { return *_store; }
    RoutineScheduler& routines() { return _routines; }
    SceneManager& scenes() { return *_scenes; }
    BehaviourList& behaviours() { return _behaviours; }
    AssetManager& assets() { return *_assets; }
    PhysicsWorld& physics() { return *_physics; }
    TweenManager& tweens() { return *_tweens; }
    Input& input() { return *_input; }
    AudioSystem& audio() { return *_audio; }
    RenderSettings& renderSettings() { return *_renderSettings; }
    JavaBridge& javaBridge() { return *_javaBridge; }
    UiSystem& ui() { return *_ui; }

    // Replaces the store (a backend opening the save file after start-up).
    void SetStore(std::unique_ptr<KeyValueStore> store) { _store = std::move(store); }

    // Engine bookkeeping.
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    std::uint64_t NextCreationIndex() { return ++_creationCounter; }

private:
    void AdvanceTime(double unscaledSeconds);
    void LoadPhase();
    void InputPhase();
    void RunFixedSteps();
    void UpdatePhase();
    void UiPhase();
    void RenderPhase();
    void EndPhase();
    void DestroyMarked();

    Runtime* _previous = nullptr;
    TimeState _time;
    Logger _logger;
    RandomGenerator _random;
    Clock _clock;
    Screen _screen;
    Application _application;
    std::unique_ptr<KeyValueStore> _store;
    RoutineScheduler _routines;
    BehaviourList _behaviours;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<AssetManager> _assets;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<Input> _input;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<RenderSettings> _renderSettings;
    std::unique_ptr<JavaBridge> _javaBridge;
    std::unique_ptr<UiSystem> _ui;

    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::uint64_t _creationCounter = 0;
};

} // namespace engine
