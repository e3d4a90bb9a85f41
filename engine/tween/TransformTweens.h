#pragma once
// Tweens of a transform, each tied to the transform's lifetime. Shortcuts for other components
// follow the same pattern: one call of Tween::To with the component as target.

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration);
// Moves the local position by `offset`.
Tween TweenLocalMoveBy(Transform& transform, Vector3 offset, float duration);
Tween TweenRotation(Transform& transform, Quaternion end, float duration);
Tween TweenLocalRotation(Transform& transform, Quaternion end, float duration);
Tween TweenScale(Transform& transform, Vector3 end, float duration);
// Shakes the world position about where it is when the shake starts.
Tween ShakePosition(Transform& transform, float duration, ShakeSettings settings = {});

} // namespace engine
