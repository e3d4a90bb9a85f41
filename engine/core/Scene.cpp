#include "engine/core/Scene.h"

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

std::unique_ptr<SceneObject> Scene::Release(SceneObject* object)
{
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
    if (it == _objects.end())
        return nullptr;
    auto owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::DestroyAll()
{
    // OnDestroy hooks may create objects here; a few rounds clear those too.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        for (SceneObject* root : RootObjects())
            root->DestroyNow();
        RemoveDestroyed();
    }
    _objects.clear();
}

void Scene::RemoveDestroyed()
{
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

} // namespace engine
