#pragma once
// Runs a light's intensity, and its colour when a gradient is given, along designer curves over an
// endless cycle that starts `startPercent` into the curves.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine {
class Light;
}

class LightController : public engine::Component
{
public:
    static constexpr const char* LOOP_LABEL = "ChangeLight";

    engine::Ref<engine::Light> lightSelf;
    float startPercent = 0.0f; // phase offset 0..1
    float animTime = 1.0f;     // seconds of one cycle
    std::optional<engine::Gradient> gradientColor;
    engine::AnimationCurve curveIntensity;
    float timeCount = 0.0f; // the running phase

    void Fields(engine::Archive& a) override;

    // The phase shown at `timeCount`: shifted by startPercent and wrapped into 0..1.
    float Phase() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    engine::Tween _loop;
};
