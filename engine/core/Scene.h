#pragma once
// A loaded scene: the objects it owns, in creation order (root objects in their sibling order).

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene
{
public:
    explicit Scene(std::string name, bool persistent = false);
    ~Scene();

    const std::string& name() const { return _name; }
    bool persistent() const { return _persistent; }
    std::vector<SceneObject*> RootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }

    // Destroys every object at once (scene unload).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Transform;
    friend class Runtime;

    void Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject* object);
    void RemoveDestroyed();
    // The sibling order of root objects is their order in the scene.
    int RootIndex(const SceneObject* root) const;
    void SetRootIndex(SceneObject* root, int index);

    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<SceneObject>> _objects;
};

} // namespace engine
