#pragma once
// Base of every behaviour attached to a scene object. The runtime calls the hooks: Awake when the
// component first becomes active, OnEnable/OnDisable as it becomes active and enabled or stops
// being so, Start just before its first update (the frame after it was added), Update, FixedUpdate
// and LateUpdate each frame, contacts after a physics step, and OnDestroy at destruction.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Archive;
class Collider;
struct Collision;

using MessageArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Object, public RoutineHost
{
public:
    ~Component() override;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Reads and writes the component's designer fields (templates, scenes).
    virtual void Fields(Archive&) {}
    // Runs earlier among components when lower; equal orders keep creation order.
    virtual int ExecutionOrder() const { return 0; }
    // A named message (from the host bridge or an animation event). True when handled.
    virtual bool OnMessage(std::string_view /*message*/, const MessageArg& /*arg*/) { return false; }

    // Engine bookkeeping.
    std::uint64_t CreationIndex() const { return _creationIndex; }
    bool IsStarted() const { return _started; }
    bool IsMarkedForDestroy() const { return _markedForDestroy; }
    bool WantsCallbacks() const { return _wantsCallbacks; }

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    bool CanStartRoutines() const override;
    // Transform and other pure-data components take no frame callbacks.
    bool _wantsCallbacks = true;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class BehaviourList;
    friend class ContactDispatch;
    friend void Destroy(Component*);

    // Lifecycle steps the engine drives; each runs its hook inside the exception boundary.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();
    bool IsLive() const;
    // "Update of Type on 'Root/Object'", for the log.
    std::string Where(const char* hook) const;

    SceneObject* _owner = nullptr;
    std::uint64_t _creationIndex = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledInHierarchy = false; // OnEnable has run without a matching OnDisable
    bool _markedForDestroy = false;
    bool _destroyed = false;
};

} // namespace engine

#include "engine/core/SceneObject.h"
