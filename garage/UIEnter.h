#pragma once
// On the car detail screen's preview button: while the pointer is over it, the screen shows the car
// at its current star level's maximum; leaving it shows the car as it is.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class UIEnter : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler
{
public:
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
};
