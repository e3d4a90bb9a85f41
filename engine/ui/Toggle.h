#pragma once
// An on/off selectable: a click flips it, its graphic shows while it is on, and in a group it is
// one of a set of which at most one is on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Ref<Graphic> graphic; // shown while on
    Event<bool> onValueChanged;

    void Fields(Archive& a) override;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes. In a group that allows no switch off, the
    // toggle that is on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

} // namespace engine
