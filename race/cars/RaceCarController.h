#pragma once
// A rival racer. Minimal for now: the start sprint the race manager asks for.

#include "race/cars/PlayerCarController.h"

class RaceCarController : public PlayerCarController
{
public:
    void PlaySmallSprintEffect(float) {}

protected:
    void Awake() override { CarController::Awake(); }
    void OnDestroy() override { CarController::OnDestroy(); }
};
