/*
 * Connects two optional buttons to the player car. The car is looked up at each click, so it may
 * appear or go away after the layout wakes.
 */
#include "devtools/UITestButton.h"

#include "race/cars/PlayerCarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(UITestButton);

void UITestButton::Fields(engine::Archive& a)
{
    a("speedButton", speedButton);
    a("spinButton", spinButton);
}

void UITestButton::Awake()
{
    // An unbound button is skipped. The handler captures `this`, so it is subscribed with this
    // component's lifetime.
    if (engine::Button* button = speedButton.get())
        button->onClick.Subscribe(GetLifetime(), [this] { OnClickSpeed(); });
    if (engine::Button* button = spinButton.get())
        button->onClick.Subscribe(GetLifetime(), [this] { OnClickSpin(); });
}

void UITestButton::OnClickSpeed()
{
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->UseNitro();
}

void UITestButton::OnClickSpin()
{
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->Spin();
}
