#pragma once
// Buttons of a test layout that act on the player car: nitro and a spin.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class UITestButton : public engine::Component
{
public:
    engine::Ref<engine::Button> speedButton;
    engine::Ref<engine::Button> spinButton;

    void Fields(engine::Archive& a) override;

    void OnClickSpeed();
    void OnClickSpin();

protected:
    void Awake() override;
};
