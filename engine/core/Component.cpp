#include "engine/core/Component.h"

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <typeinfo>

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::transform() const { return _owner->transform(); }

const std::string& Component::name() const { return _owner->name; }

bool Component::isActiveAndEnabled() const { return _enabledInHierarchy; }

bool Component::IsLive() const { return _enabledInHierarchy && !_markedForDestroy && !_owner->IsMarkedForDestroy(); }

bool Component::CanStartRoutines() const
{
    return _owner && _owner->activeInHierarchy() && !_markedForDestroy && !_owner->IsMarkedForDestroy();
}

void Component::SetEnabled(bool on)
{
    if (_enabled == on)
        return;
    _enabled = on;
    if (!_owner || !_owner->activeInHierarchy() || _markedForDestroy)
        return;
    if (on)
        RunEnable();
    else
        RunDisable();
}

static std::string Where(const Component& c, const char* hook)
{
    return std::string(hook) + " of " + typeid(c).name() + " on '" + c.name() + "'";
}

void Component::RunAwake()
{
    if (_awoken)
        return;
    _awoken = true;
    Guarded(Where(*this, "Awake"), [&] { Awake(); });
}

void Component::RunEnable()
{
    if (_enabledInHierarchy || !_enabled)
        return;
    _enabledInHierarchy = true;
    Guarded(Where(*this, "OnEnable"), [&] { OnEnable(); });
}

void Component::RunDisable()
{
    if (!_enabledInHierarchy)
        return;
    _enabledInHierarchy = false;
    Guarded(Where(*this, "OnDisable"), [&] { OnDisable(); });
}

void Component::RunStart()
{
    _started = true;
    Guarded(Where(*this, "Start"), [&] { Start(); });
}

void Component::RunDestroy()
{
    if (_destroyed)
        return;
    _destroyed = true;
    RunDisable();
    StopAllRoutines();
    if (_awoken)
        Guarded(Where(*this, "OnDestroy"), [&] { OnDestroy(); });
    EndLifetime();
    if (Runtime::HasCurrent())
        Runtime::Current().behaviours().Remove(this);
}

} // namespace engine
