#pragma once
// A named object in a scene: tag, layer, active flag, a transform and the components it owns.
// Objects are owned by their scene; hold them elsewhere through Ref<SceneObject>.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;

class SceneObject final : public Object
{
public:
    // Creates an object in the parent's scene, or in the active scene without a parent.
    static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool on);
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // For components made by type name (templates).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : _components)
            if (!c->IsMarkedForDestroy())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The same into `out`, emptied first, for a caller that keeps the vector for its room.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        out.clear();
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            o.CollectOwn(out);
            return true;
        });
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Delivers a named message to every component; true when one handled it.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});

    // Active objects of every loaded scene, by name, by "Parent/Child" path, or by tag.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Transform;
    friend class Runtime;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(SceneObject*);

    explicit SceneObject(std::string name);

    template <class T>
    void CollectOwn(std::vector<T*>& out) const
    {
        for (auto& c : _components)
            if (!c->IsMarkedForDestroy())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
    }
    // Calls visit(object) for this object and its descendants until it returns false.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    const SceneObject* ParentObject() const;

    void RefreshActive();
    void MarkForDestroy();
    void DestroyNow();
    void MoveToScene(Scene* target);

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _markedForDestroy = false;
};

// Deferred to the end of the frame; children go with their parent.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Moves a root object (and its children) to the scene that survives scene loads.
void DontDestroyOnLoad(SceneObject* object);

} // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const
{
    return _owner->GetComponent<T>();
}

template <class T>
T* SceneObject::GetComponentInParent() const
{
    for (const SceneObject* o = this; o; o = o->ParentObject())
        if (T* found = o->GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace engine

#include "engine/core/Transform.h"
