/*
 * Holds the member toggles and keeps at most one of them on. A toggle registers itself, then calls
 * NotifyToggleOn after turning on; the group answers by calling SetIsOn(false) on the rest, which
 * leads back into Toggle::Set and its AnyOtherToggleOn check. Start settles the state the members
 * were loaded with.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Fields(Archive& a)
{
    a("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Register(Toggle& toggle)
{
    // Empty references are dropped on the way, and a toggle registering twice is kept once, so its
    // place in the order does not change.
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const
{
    return ActiveToggle() != nullptr;
}

bool ToggleGroup::AnyOtherToggleOn(const Toggle& toggle) const
{
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& t) { return t && t != &toggle && t->isOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const
{
    // Registration order decides: if the second and third members are both on, the second is
    // returned.
    for (const Ref<Toggle>& t : _toggles)
        if (Toggle* toggle = t.get(); toggle && toggle->isOn())
            return toggle;
    return nullptr;
}

// The toggle passed in must already be on; otherwise, without allowSwitchOff, the last other
// toggle that is on would refuse to turn off.
void ToggleGroup::NotifyToggleOn(Toggle& on)
{
    // From a copy: a handler of a toggle turning off may change the group.
    const std::vector<Ref<Toggle>> members = _toggles;
    for (const Ref<Toggle>& t : members)
        if (Toggle* other = t.get(); other && other != &on)
            other->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff()
{
    // Switching off is allowed during the loop because the last toggle on would otherwise refuse.
    // The earlier setting is put back afterwards.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = _toggles;
    for (const Ref<Toggle>& t : members)
        if (Toggle* toggle = t.get())
            toggle->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState()
{
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
    // With none on, the first member is turned on. With several on, say B and C of A, B, C, the
    // first of them, B, stays and C is turned off.
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty())
        _toggles.front()->SetIsOn(true);
    else if (Toggle* active = ActiveToggle())
        NotifyToggleOn(*active);
}

void ToggleGroup::Start()
{
    EnsureValidState();
}

} // namespace engine
