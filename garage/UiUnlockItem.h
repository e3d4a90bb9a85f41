#pragma once
// The car card of the chapter unlock dialog: picture, grade frame, name and star level. The smallest
// form the dialog needs; it takes no clicks.

#include "engine/core/Component.h"

class CarConfig;

class UiUnlockItem : public engine::Component
{
public:
    CarConfig* carConfig = nullptr;

    void ShowCardInfo();
    void OnClick() {}
};
