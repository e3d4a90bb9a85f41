#pragma once
// Tweens of what the UI draws, each tied to its target's lifetime: an image's fill, a graphic's
// colour or alpha, a canvas group's alpha. Rect tweens are in RectTweens.h.

#include "engine/tween/Tween.h"

namespace engine {

class Image;
class Graphic;
class CanvasGroup;

Tween TweenFillAmount(Image& image, float end, float duration);
// The colour's alpha only; the rest of the colour is left to whatever else drives it.
Tween TweenAlpha(Graphic& graphic, float end, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(CanvasGroup& group, float end, float duration);

} // namespace engine
