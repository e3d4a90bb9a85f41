/*
 * Keeps an on/off value in step with its graphic and its group. Clicks and both setters go through
 * Set, which asks the group whether switching off is allowed, stores the value, has the group turn
 * the others off and raises the event last. Group membership follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Fields(Archive& a)
{
    Selectable::Fields(a);
    a("isOn", _isOn);
    a("graphic", graphic);
    a("group", _group);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.get()) {
        g->Register(*this);
        // A toggle that is already on when it joins turns the group's other toggles off.
        if (_isOn)
            g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.get())
        g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.get())
        old->Unregister(*this);
    _group = group;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (!group || !isActiveAndEnabled())
        return;
    group->Register(*this);
    if (_isOn)
        group->NotifyToggleOn(*this);
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    // Besides saving work, this ends the calls between toggle and group: members already off
    // return here.
    if (on == _isOn)
        return;
    ToggleGroup* g = isActiveAndEnabled() ? _group.get() : nullptr;
    if (!on && g && !g->allowSwitchOff && !g->AnyOtherToggleOn(*this))
        return; // the group's one toggle that is on
    // The value must be stored before the group is told. The toggle being replaced may switch off
    // only if it finds another one on, and that is this one.
    _isOn = on;
    ShowGraphic();
    // The others are turned off through SetIsOn, so they raise their events even when this toggle
    // is set without notifying.
    if (on && g)
        g->NotifyToggleOn(*this);
    if (notify)
        onValueChanged.Raise(on);
}

void Toggle::ShowGraphic()
{
    if (Graphic* shown = graphic.get())
        shown->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (isActiveAndEnabled() && IsInteractable())
        SetIsOn(!_isOn);
}

} // namespace engine
