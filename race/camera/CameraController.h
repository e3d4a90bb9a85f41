#pragma once
// The race camera. Minimal for now: it follows nothing yet, ends the intro fade a frame after the
// intro ends (at once when skipped) and owns the two time-scale operations.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>

class CarController;

class CameraController : public engine::Component
{
public:
    void SetTarget(CarController* target);
    void EndIntro(bool isSkip);
    void UseNitroEffect(float effectFadeTime, bool changeColor, float colorRate);
    void UseNitro(float effectFadeTime, bool changeColor, float colorRate);
    void EndUseNitro();
    // Shakes the camera's position on top of its follow movement, fading out over `duration`.
    void ShakePosition(float duration, float strength, int vibrato, float randomness);

    // The global time scale at once, the fixed step with it.
    static void SetTimeScale(float scale);
    // Eases the global time scale to `scale` over `time` seconds of game time, the fixed step with it;
    // a time scale of 0 (a pause or a freeze) is left alone by the ease. Later eases do not stop
    // earlier ones.
    static void ScaleTime(float scale, float time, engine::EaseType ease, std::function<void()> onComplted);

protected:
    void Update() override;

private:
    engine::Ref<CarController> _carController;
    bool _introFading = false;
};
