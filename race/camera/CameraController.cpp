#include "race/camera/CameraController.h"

#include "race/cars/CarController.h"
#include "race/flow/GameManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(CameraController);

void CameraController::SetTarget(CarController* target)
{
    _carController = target;
}

void CameraController::EndIntro(bool isSkip)
{
    if (isSkip) {
        if (GameManager* race = GameManager::instance.get())
            race->EndIntroFade();
        return;
    }
    _introFading = true;
}

void CameraController::UseNitroEffect(float, bool, float) {}

void CameraController::UseNitro(float, bool, float) {}

void CameraController::EndUseNitro() {}

void CameraController::ShakePosition(float, float, int, float) {}

void CameraController::SetTimeScale(float scale)
{
    engine::Time::SetTimeScale(scale);
    engine::Time::SetFixedDeltaTime(scale * 0.02f);
}

void CameraController::ScaleTime(float scale, float time, engine::EaseType ease, std::function<void()> onComplted)
{
    engine::Tween tween = engine::Tween::To([] { return engine::Time::timeScale(); },
                                            [](float value) {
                                                if (engine::Time::timeScale() != 0.0f)
                                                    SetTimeScale(value);
                                            },
                                            scale, time);
    tween.SetEase(ease);
    if (onComplted)
        tween.OnComplete(std::move(onComplted));
}

void CameraController::Update()
{
    // The intro fade takes one frame here.
    if (!_introFading)
        return;
    _introFading = false;
    if (GameManager* race = GameManager::instance.get())
        race->EndIntroFade();
}
