/*
 * Keeps a scene's objects in one flat list that mixes roots with children, so root order is found
 * by skipping parented and dead entries. Adopt and Release pass ownership in and out, which is how
 * an object changes scene or place. Destruction has two steps: objects first end their lifetime,
 * and RemoveDestroyed frees them afterwards.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() { DestroyAll(); }

std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    for (auto& o : _objects)
        if (o->IsAlive() && !o->transform().parent())
            roots.push_back(o.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object)
{
    object->_scene = this;
    _objects.push_back(std::move(object));
}

// Takes the object out without destroying it. Its scene pointer is left as it was, which lets
// SetRootIndex put it straight back without Adopt.
std::unique_ptr<SceneObject> Scene::Release(SceneObject* object)
{
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
    if (it == _objects.end())
        return nullptr;
    auto owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

int Scene::RootIndex(const SceneObject* root) const
{
    int index = 0;
    for (auto& o : _objects) {
        if (o.get() == root)
            return index;
        index += o->IsAlive() && !o->transform().parent();
    }
    return 0;
}

void Scene::SetRootIndex(SceneObject* root, int index)
{
    auto owned = Release(root);
    if (!owned)
        return;
    // The index counts the roots that remain. With roots A, B, C, moving A to 1 leaves B, C and
    // inserts before C, giving B, A, C. An index past the last root appends.
    index = std::max(index, 0);
    auto at = _objects.begin();
    for (int seen = 0; at != _objects.end(); ++at)
        if ((*at)->IsAlive() && !(*at)->transform().parent() && seen++ == index)
            break;
    _objects.insert(at, std::move(owned));
}

void Scene::DestroyAll()
{
    // OnDestroy hooks may create objects here; further rounds clear those too. Hooks that never
    // stop doing so are cut off: what is left then goes without its hooks.
    constexpr int MAX_ROUNDS = 64;
    for (int round = 0; !_objects.empty(); ++round) {
        if (round == MAX_ROUNDS) {
            Log::Error("scene '" + _name + "': destruction hooks keep creating objects; the rest is dropped");
            break;
        }
        for (SceneObject* root : RootObjects())
            root->DestroyNow();
        // Freed only after the loop, since the root pointers it walks must stay valid while hooks
        // run.
        RemoveDestroyed();
    }
    _objects.clear();
}

void Scene::RemoveDestroyed()
{
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

} // namespace engine
