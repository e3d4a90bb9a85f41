#pragma once
// The coin card of the reward lists: the amount won. The smallest form the chest screen needs.

#include "engine/core/Component.h"

class UiCoinItem : public engine::Component
{
public:
    // The count row with the amount, the tag hidden.
    void ShowCardInfo(int coinsNum);
    // A coin card without a number.
    void ShowCardInfo();
};
