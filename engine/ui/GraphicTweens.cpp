/*
 * Builds each tween from a getter and a setter that hold the target by reference and write
 * straight to its public field, then names that object as the tween's target.
 */
#include "engine/ui/GraphicTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

Tween TweenFillAmount(Image& image, float end, float duration)
{
    // No dirty call is needed: Image compares fillAmount with the value it last built from and
    // rebuilds its mesh itself.
    return Tween::To([&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, end, duration)
        .SetTarget(image);
}

Tween TweenAlpha(Graphic& graphic, float end, float duration)
{
    return Tween::To([&graphic] { return graphic.color.a; }, [&graphic](float v) { graphic.color.a = v; }, end,
                     duration)
        .SetTarget(graphic);
}

Tween TweenColor(Graphic& graphic, Color end, float duration)
{
    return Tween::To([&graphic] { return graphic.color; }, [&graphic](Color v) { graphic.color = v; }, end, duration)
        .SetTarget(graphic);
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration)
{
    return Tween::To([&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, end, duration)
        .SetTarget(group);
}

} // namespace engine
