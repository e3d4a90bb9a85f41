/*
 * Builds the endless tween that the environment animators share. The current value lives in a heap
 * cell used by both tween callbacks, and each step also goes to the caller's onValue. Callers keep
 * the returned handle so that they can kill the loop themselves.
 */
#include "core/lighting/EnvironmentLoop.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <memory>

std::string EnvironmentLoop::IdOf(const engine::Component& owner, const std::string& label)
{
    return label + "#" + std::to_string(owner.InstanceId());
}

engine::Tween EnvironmentLoop::Start(engine::Component& owner, const std::string& label, float animTime, float from,
                                     float to, std::function<void(float)> onValue)
{
    // The finite test also catches NaN, which would slip past the comparison with 0.
    if (!std::isfinite(animTime) || animTime <= 0.0f) {
        engine::Log::Error("'" + owner.gameObject().name + "': " + label + ": animTime must be above 0 seconds, is " +
                           std::to_string(animTime) + "; the loop does not run");
        return {};
    }
    // Both lambdas outlive this call, so they share ownership of the value; a reference to a local
    // would dangle.
    auto value = std::make_shared<float>(from);
    return engine::Tween::To([value] { return *value; },
                             [value, onValue = std::move(onValue)](float v) {
                                 *value = v;
                                 onValue(v);
                             },
                             to, animTime)
        .SetEase(engine::EaseType::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(IdOf(owner, label))
        .SetTarget(owner);
}
