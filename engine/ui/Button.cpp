/*
 * Raises onClick for a pointer click only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&)
{
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Raise();
}

} // namespace engine
