/*
 * Passes pointer enter and exit straight on to the shared VehicleInfoDialog, keeping no state and
 * ignoring the event data.
 */
#include "garage/UIEnter.h"

#include "garage/VehicleInfoDialog.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIEnter);

void UIEnter::OnPointerEnter(engine::PointerEventData&)
{
    VehicleInfoDialog::Instance()->ShowCurStarMaxCarInfo();
}

void UIEnter::OnPointerExit(engine::PointerEventData&)
{
    VehicleInfoDialog::Instance()->ShowCarInfo();
}
