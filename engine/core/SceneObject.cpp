/*
 * Runs the life of an object: Create gives it to a scene and adds its transform, Attach and
 * RefreshActive run component hooks as it becomes active, and destruction marks first and tears
 * down in DestroyNow. The raw transform pointer refers to an entry of the component list, which
 * owns it. Hooks can call back into this code, so several loops go by index or over a copy and
 * check state again after a call. Lookups walk the active scene, then the persistent one.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    Runtime& rt = Runtime::Current();
    Scene* scene = parent ? parent->gameObject().scene() : &rt.scenes().ActiveScene();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    scene->Adopt(std::move(owned));

    // Wired by hand and before RefreshActive, which reaches the parent and children through
    // _transform and would find it null otherwise.
    auto transform = std::make_unique<Transform>();
    transform->_owner = object;
    transform->_creationIndex = rt.NextCreationIndex();
    object->_transform = transform.get();
    object->_components.push_back(std::move(transform));
    if (parent) {
        object->_transform->_parent = parent;
        parent->_children.push_back(object->_transform);
        parent->MarkTreeChanged();
    }
    // The effective flag starts false, so this turns it on unless the parent is inactive; then
    // nothing changes.
    object->RefreshActive();
    return object;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component)
{
    if (!component) {
        Log::Error("AddComponent: no component given for '" + name + "'");
        return nullptr;
    }
    Component* c = component.get();
    c->_owner = this;
    c->_creationIndex = Runtime::Current().NextCreationIndex();
    _components.push_back(std::move(component));
    if (_transform)
        _transform->MarkTreeChanged();
    if (c->WantsCallbacks())
        Runtime::Current().behaviours().Add(c);
    // On an inactive object the hooks wait until RefreshActive turns it on. Awake may destroy its
    // own component, which is then not enabled.
    if (_activeInHierarchy && !_markedForDestroy) {
        c->RunAwake();
        if (!c->_markedForDestroy)
            c->RunEnable();
    }
    return c;
}

const SceneObject* SceneObject::ParentObject() const
{
    Transform* p = _transform->parent();
    return p ? &p->gameObject() : nullptr;
}

bool SceneObject::VisitHierarchy(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const
{
    // Returning true skips this branch but lets the walk go on to siblings; false ends the whole
    // walk. Nothing is lost by skipping, as descendants of an inactive object are inactive in the
    // hierarchy too.
    if (!includeInactive && !_activeInHierarchy)
        return true;
    if (!visit(*this))
        return false;
    for (Transform* child : _transform->children())
        if (!child->gameObject().VisitHierarchy(includeInactive, visit))
            return false;
    return true;
}

// Sets the object's own flag. Under an inactive parent the effective state stays false, so no
// hooks run until the parent is turned on.
void SceneObject::SetActive(bool on)
{
    if (_activeSelf == on)
        return;
    _activeSelf = on;
    _transform->MarkTreeChanged();
    RefreshActive();
}

void SceneObject::RefreshActive()
{
    const SceneObject* parent = ParentObject();
    bool now = _activeSelf && (!parent || parent->_activeInHierarchy);
    // An unchanged state also ends the descent. If a parent is turned off above a child already
    // off by its own flag, the child stays false and its subtree is not visited.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    // Index loops: a hook may add components or children. A hook may also flip this object
    // again; the nested refresh has then done the work, and this one stops.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_markedForDestroy)
            continue;
        if (now) {
            c->RunAwake();
            if (_activeInHierarchy != now)
                return;
            c->RunEnable();
        } else {
            c->RunDisable();
            c->StopAllRoutines();
        }
        if (_activeInHierarchy != now)
            return;
    }
    // A copy, as a hook may reparent children meanwhile; on the stack for the usual few children.
    const std::vector<Transform*>& live = _transform->children();
    constexpr std::size_t FEW = 16;
    std::array<Transform*, FEW> few;
    std::vector<Transform*> many;
    const std::size_t count = live.size();
    if (count <= FEW)
        std::copy(live.begin(), live.end(), few.begin());
    else
        many = live;
    for (std::size_t i = 0; i < count; ++i) {
        if (_activeInHierarchy != now)
            return;
        (count <= FEW ? few[i] : many[i])->gameObject().RefreshActive();
    }
}

// Stops routines at once but leaves the object alive; the teardown is left to DestroyNow. The
// early return keeps an object from being queued twice.
void SceneObject::MarkForDestroy()
{
    if (_markedForDestroy)
        return;
    _markedForDestroy = true;
    _transform->MarkTreeChanged();
    for (auto& c : _components)
        c->StopAllRoutines();
    // Each descendant is queued too, so one moved to another parent before the end of the
    // frame is still destroyed.
    Runtime::Current().QueueDestroy(this);
    for (Transform* child : _transform->children())
        child->gameObject().MarkForDestroy();
}

void SceneObject::DestroyNow()
{
    if (!IsAlive())
        return;
    _markedForDestroy = true;
    // Copied because each child detaches itself from this list as it is destroyed. Children go
    // first, so their destroy hooks run before those of this object's components.
    auto children = _transform->children();
    for (Transform* child : children)
        child->gameObject().DestroyNow();
    // By index, as a hook may add a component; one added here is reached by the same loop.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->RunDestroy();
    _transform->DetachFromParent();
    _activeInHierarchy = false;
    // Ends the lifetime but frees no memory: the scene still owns the object until RemoveDestroyed
    // erases it.
    EndLifetime();
}

void SceneObject::MoveToScene(Scene* target)
{
    if (_scene == target)
        return;
    // Ownership passes through a temporary pointer, so the object survives the move, and Adopt
    // points it at the new scene. It lands at the end of the target's order.
    target->Adopt(_scene->Release(this));
    for (Transform* child : _transform->children())
        child->gameObject().MoveToScene(target);
}

bool SceneObject::SendMessage(std::string_view message, const MessageArg& arg)
{
    bool handled = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsMarkedForDestroy())
            continue;
        // OnMessage stands left of the || so that it is called even when an earlier component has
        // handled the message.
        Guarded("message " + std::string(message) + " to '" + name + "'",
                [&] { handled = c->OnMessage(message, arg) || handled; });
    }
    return handled;
}

// Visits living objects until visit returns false, which ends both loops. It walks the scenes' own
// lists, so visit must not create, move or remove objects.
template <class F> static void ForEachLoadedObject(F&& visit)
{
    auto& scenes = Runtime::Current().scenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (auto& o : scene->Objects())
            if (o->IsAlive() && !visit(*o))
                return;
}

// A plain name matches at any depth, while a path must start at a root. For "A/B", each active
// root named A is asked for "B"; if one has no active match, the search goes on to the next root
// named A.
SceneObject* SceneObject::Find(std::string_view nameOrPath)
{
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    SceneObject* found = nullptr;
    ForEachLoadedObject([&](SceneObject& o) {
        if (!o._activeInHierarchy || o._markedForDestroy || o.name != first)
            return true;
        if (slash == std::string_view::npos) {
            found = &o;
            return false;
        }
        if (o.ParentObject())
            return true;
        Transform* t = o._transform->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject()._activeInHierarchy) {
            found = &t->gameObject();
            return false;
        }
        return true;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag)
{
    SceneObject* found = nullptr;
    ForEachLoadedObject([&](SceneObject& o) {
        if (o._activeInHierarchy && !o._markedForDestroy && o.tag == tag) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<SceneObject*> out;
    ForEachLoadedObject([&](SceneObject& o) {
        if (o._activeInHierarchy && !o._markedForDestroy && o.tag == tag)
            out.push_back(&o);
        return true;
    });
    return out;
}

void Destroy(SceneObject* object)
{
    if (!object || !object->IsAlive())
        return;
    object->MarkForDestroy();
}

void Destroy(Component* component)
{
    if (!component || !component->IsAlive() || component->IsMarkedForDestroy())
        return;
    // Refused because the object keeps a raw pointer to its transform and uses it throughout its
    // life.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform cannot be destroyed; destroy its object instead");
        return;
    }
    component->_markedForDestroy = true;
    component->gameObject().transform().MarkTreeChanged();
    component->StopAllRoutines();
    Runtime::Current().QueueDestroy(component);
}

void DontDestroyOnLoad(SceneObject* object)
{
    if (!object || !object->IsAlive())
        return;
    if (object->ParentObject()) {
        Log::Warning("DontDestroyOnLoad applies to root objects; keeping the root of '" + object->name + "'");
        // The whole tree moves, so siblings and ancestors of the given object are kept as well.
        object = &object->transform().root()->gameObject();
    }
    object->MoveToScene(&Runtime::Current().scenes().PersistentScene());
}

} // namespace engine
