#pragma once
// Tweens of a rect transform, each tied to its lifetime like the transform tweens, and the local
// moves along one axis that screen transitions use. For the scale, TweenScale on the transform.
// The clip properties "RectTransform.anchoredPosition", ".sizeDelta", ".anchorMin", ".anchorMax"
// and ".pivot" (parts x and y) are registered beside these.

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration);
Tween TweenAnchoredPosition3D(RectTransform& rect, Vector3 end, float duration);
Tween TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
Tween TweenAnchoredPositionY(RectTransform& rect, float end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration);
// The local position's x (y) alone, so that a tween of the other axis can run beside it.
Tween TweenLocalMoveX(Transform& transform, float end, float duration);
Tween TweenLocalMoveY(Transform& transform, float end, float duration);

} // namespace engine
