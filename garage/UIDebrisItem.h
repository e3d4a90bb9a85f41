#pragma once
// The fragment card of the chest's reveal: a car, the fragments won and the car's fragment bar,
// which counts up from before the reward to now when the card has popped in.

#include "engine/core/Component.h"

class CarConfig;

class UIDebrisItem : public engine::Component
{
public:
    CarConfig* carConfig = nullptr;
    int oldCarDebrisNum = 0; // the car's fragments before the shown reward

    // Catalogue entry carid (0-based) after a reward of rewardPieceNum fragments already granted.
    void ShowCardInfo(int carid, int rewardPieceNum);
    // The bar from the count before the reward to the current count.
    void ShowProgress();

    // The fragments the bar aims at: the next star's, or the assembly's; 0 at the top star.
    int Goal() const;
    int CurrentCount() const;

private:
    float _fillAmount = 0.0f;
};
