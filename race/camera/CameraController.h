#pragma once
// The race camera. Minimal for now: it follows nothing yet, ends the intro fade a frame after the
// intro ends (at once when skipped) and owns the time-scale setter.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CarController;

class CameraController : public engine::Component
{
public:
    void SetTarget(CarController* target);
    void EndIntro(bool isSkip);
    void UseNitroEffect(float effectFadeTime, bool changeColor, float colorRate);

    // The global time scale at once, the fixed step with it.
    static void SetTimeScale(float scale);

protected:
    void Update() override;

private:
    engine::Ref<CarController> _carController;
    bool _introFading = false;
};
