#pragma once
// Scenes by name, and the loading of one at a time in single mode: the active scene's objects
// are destroyed and the new scene is built, while the persistent scene's objects stay.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The progress of an asynchronous scene load. Progress stops at 0.9 until activation is allowed.
class AsyncOperation
{
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error; // set when the load could not start; the operation is then done

    Event<AsyncOperation&> completed;
};

class SceneManager
{
public:
    using SceneBuilder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }

    // Both complete in a later frame; LoadScene on the next one.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    const std::string& ActiveSceneName() const { return _active->name(); }

    Event<Scene&> sceneLoaded;
    int framesToLoad = 3; // frames an asynchronous load takes to reach 0.9

    // Runtime hooks.
    void Update();
    void UnloadAll();

private:
    struct PendingLoad
    {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        bool immediate; // LoadScene: done on the next frame
        int frames = 0; // frames spent loading so far
    };
    void Activate(PendingLoad& load);

    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::deque<PendingLoad> _pending;
};

} // namespace engine
