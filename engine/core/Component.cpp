/*
 * Drives a component through its life-cycle hooks, each run inside Guarded so that a throwing hook
 * is logged and its caller carries on. The state flag is set before the hook runs, so a hook that
 * re-enters these methods finds the step already taken. _enabledInHierarchy pairs each OnEnable
 * with one OnDisable, whether the change comes from SetEnabled or from destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/Transform.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Component::Component() = default;

Component::~Component()
{
    // Freed without going through destruction (a scene torn down in a hurry): leave the list anyway.
    if (!_destroyed && _wantsCallbacks && Runtime::HasCurrent())
        Runtime::Current().behaviours().Remove(this);
}

Transform& Component::transform() const { return _owner->transform(); }

const std::string& Component::name() const { return _owner->name; }

bool Component::isActiveAndEnabled() const { return _enabledInHierarchy; }

// The marks are tested besides the flag, so a component awaiting destruction is not live even
// while its OnDisable has yet to run.
bool Component::IsLive() const { return _enabledInHierarchy && !_markedForDestroy && !_owner->IsMarkedForDestroy(); }

// Does not ask for `enabled`: a disabled component on an active object may still start routines.
bool Component::CanStartRoutines() const
{
    return _owner && _owner->activeInHierarchy() && !_markedForDestroy && !_owner->IsMarkedForDestroy();
}

void Component::SetEnabled(bool on)
{
    if (_enabled == on)
        return;
    // Stored even when no hook can run now, since RunEnable reads it when called later.
    _enabled = on;
    if (!_owner || !_owner->activeInHierarchy() || _markedForDestroy)
        return;
    if (on)
        RunEnable();
    else
        RunDisable();
}

std::string Component::Where(const char* hook) const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free. If it fails, the mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const std::string type = status == 0 && readable ? readable.get() : mangled;
    return std::string(hook) + " of " + type + " on '" + (_owner ? _owner->transform().Path() : std::string()) + "'";
}

void Component::RunAwake()
{
    if (_awoken)
        return;
    _awoken = true;
    Guarded([&] { return Where("Awake"); }, [&] { Awake(); });
}

void Component::RunEnable()
{
    // An earlier hook may have switched the object off or destroyed this component meanwhile.
    if (_enabledInHierarchy || !_enabled || _markedForDestroy || !_owner->activeInHierarchy())
        return;
    _enabledInHierarchy = true;
    Guarded([&] { return Where("OnEnable"); }, [&] { OnEnable(); });
}

void Component::RunDisable()
{
    if (!_enabledInHierarchy)
        return;
    _enabledInHierarchy = false;
    Guarded([&] { return Where("OnDisable"); }, [&] { OnDisable(); });
}

void Component::RunStart()
{
    // Set even if Start throws, so BehaviourList does not try it again.
    _started = true;
    Guarded([&] { return Where("Start"); }, [&] { Start(); });
}

void Component::RunDestroy()
{
    if (_destroyed)
        return;
    // Also tells the destructor that the removal below has been dealt with.
    _destroyed = true;
    // OnDisable comes before OnDestroy, and OnDestroy is skipped for a component that never awoke.
    RunDisable();
    StopAllRoutines();
    if (_awoken)
        Guarded([&] { return Where("OnDestroy"); }, [&] { OnDestroy(); });
    EndLifetime();
    if (_wantsCallbacks && Runtime::HasCurrent())
        Runtime::Current().behaviours().Remove(this);
}

} // namespace engine
