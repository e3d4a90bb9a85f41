/*
 * Queues scene loads by name and carries them out from Update, one step per call. Only the front
 * entry advances; once its frames are spent and its operation allows activation, Activate replaces
 * the active scene and raises the events. UnloadAll drops the queue and empties both scenes.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true))
{
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name)
{
    auto op = LoadSceneAsync(name);
    // Without an error the load was just pushed, so the last entry is this one.
    if (op->error.empty())
        _pending.back().immediate = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name)
{
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        op->error = "scene '" + name + "' is not registered";
        op->isDone = true;
        Log::Error("LoadScene: " + op->error);
        return op;
    }
    _pending.push_back({name, op, false});
    return op;
}

void SceneManager::Update()
{
    // One load at a time, in the order they were asked for.
    if (_pending.empty())
        return;
    PendingLoad& load = _pending.front();
    AsyncOperation& op = *load.operation;
    // Counted in whole frames, so that the 0.9 mark comes on the frame it should.
    const int frames = load.immediate ? 1 : std::max(1, framesToLoad);
    load.frames = std::min(load.frames + 1, frames);
    // With three frames this gives 0.3, 0.6 and 0.9. A load denied activation stays at 0.9 and
    // holds up those behind it.
    op.progress = 0.9f * float(load.frames) / float(frames);
    if (load.frames == frames && op.allowSceneActivation) {
        // Taken off the queue first, so that code run during activation sees a queue without this
        // load.
        PendingLoad done = std::move(load);
        _pending.pop_front();
        Activate(done);
    }
}

void SceneManager::Activate(PendingLoad& load)
{
    // Emptied while still the active scene, so parentless objects created by destroy hooks land in
    // it and are cleared too.
    _active->DestroyAll();
    _active = std::make_unique<Scene>(load.name);
    Guarded("building scene " + load.name, [&] { _builders.at(load.name)(*_active); });
    // Marked done before the events, so handlers see a finished operation.
    load.operation->progress = 1.0f;
    load.operation->isDone = true;
    sceneLoaded.Raise(*_active);
    load.operation->completed.Raise(*load.operation);
}

void SceneManager::UnloadAll()
{
    _pending.clear();
    if (_active)
        _active->DestroyAll();
    if (_persistent)
        _persistent->DestroyAll();
}

} // namespace engine
