/*
 * Start launches a 0 to 1 loop whose every step stores the value in timeCount and calls Apply,
 * which evaluates the curves at the shifted phase. The step callback captures this component, so
 * OnDestroy kills the loop.
 */
#include "core/lighting/LightController.h"

#include "core/lighting/EnvironmentLoop.h"

#include "engine/anim/CurveField.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Light.h"

ENGINE_REGISTER_COMPONENT(LightController);

void LightController::Fields(engine::Archive& a)
{
    a("lightSelf", lightSelf);
    a("startPercent", startPercent);
    a("animTime", animTime);
    a("gradientColor", gradientColor);
    a("curveIntensity", curveIntensity);
}

float LightController::Phase() const
{
    const float p = timeCount + startPercent;
    // One subtraction is enough while both terms lie in 0..1: 0.75 + 0.5 = 1.25 becomes 0.25. A
    // sum of exactly 1 stays 1, the end of the curve.
    return p > 1.0f ? p - 1.0f : p;
}

void LightController::Start()
{
    timeCount = 0.0f;
    _loop = EnvironmentLoop::Start(*this, LOOP_LABEL, animTime, 0.0f, 1.0f, [this](float v) {
        timeCount = v;
        Apply();
    });
}

void LightController::Apply()
{
    engine::Light* light = lightSelf.get();
    if (!light)
        return;
    const float p = Phase();
    light->intensity = curveIntensity.Evaluate(p);
    if (gradientColor)
        light->color = gradientColor->Evaluate(p);
}

void LightController::OnDestroy()
{
    _loop.Kill();
}
