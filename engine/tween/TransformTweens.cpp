/*
 * Builds tweens whose getter and setter capture the transform by reference, so they must not run
 * after it is gone. SetTarget ties the tween to the transform, which kills it once the transform
 * is destroyed. SetTarget returns a reference to the temporary handle, and returning by value
 * copies that handle out in time.
 */
#include "engine/tween/TransformTweens.h"

namespace engine {

Tween TweenPosition(Transform& t, Vector3 end, float duration)
{
    return Tween::To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, duration).SetTarget(t);
}

Tween TweenLocalPosition(Transform& t, Vector3 end, float duration)
{
    return Tween::To([&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; }, end, duration)
        .SetTarget(t);
}

Tween TweenLocalMoveBy(Transform& t, Vector3 offset, float duration)
{
    // Relative has to be set while the tween is still unstarted. From (1, 0, 0), an offset of (2,
    // 0, 0) ends at (3, 0, 0).
    return TweenLocalPosition(t, offset, duration).SetRelative();
}

Tween TweenRotation(Transform& t, Quaternion end, float duration)
{
    return Tween::To([&t] { return t.rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, end, duration)
        .SetTarget(t);
}

Tween TweenLocalRotation(Transform& t, Quaternion end, float duration)
{
    return Tween::To([&t] { return t.localRotation; }, [&t](Quaternion q) { t.localRotation = q; }, end, duration)
        .SetTarget(t);
}

Tween TweenScale(Transform& t, Vector3 end, float duration)
{
    return Tween::To([&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, end, duration).SetTarget(t);
}

Tween ShakePosition(Transform& t, float duration, ShakeSettings settings)
{
    return Tween::Shake([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, duration, settings)
        .SetTarget(t);
}

} // namespace engine
