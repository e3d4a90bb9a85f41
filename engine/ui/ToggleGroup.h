#pragma once
// A set of toggles of which at most one is on: turning one on turns the others off. Unless
// allowSwitchOff, the one that is on cannot be turned off by the player, and a group with none on
// turns its first toggle on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component
{
public:
    bool allowSwitchOff = false;

    void Fields(Archive& a) override;

    bool AnyTogglesOn() const;
    bool AnyOtherToggleOn(const Toggle& toggle) const;
    // The first toggle that is on; null when none is.
    Toggle* ActiveToggle() const;
    // Turns every toggle off, allowSwitchOff or not.
    void SetAllTogglesOff();
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

    // Toggles: membership and their turning on.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);
    // Turns the first toggle on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
