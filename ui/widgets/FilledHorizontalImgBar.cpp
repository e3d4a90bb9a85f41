/*
 * Turns a fill fraction into the image's width and reads it back from that same width, so no
 * separate fill value is stored.
 */
#include "ui/widgets/FilledHorizontalImgBar.h"

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

FilledHorizontalImgBar::FilledHorizontalImgBar(engine::Image& img, float width, float lockWidth)
    : _rectTransform(&img.rectTransform()), _img(&img), _validWidth(width - lockWidth), _lockWidth(lockWidth)
{}

void FilledHorizontalImgBar::SetFillAmount(float per)
{
    // A width of 200 with 40 locked leaves 160, so 0.25 gives 40 + 40 = 80.
    if (engine::RectTransform* rect = _rectTransform.get())
        rect->sizeDelta.x = _lockWidth + engine::Mathf::Clamp01(per) * _validWidth;
}

float FilledHorizontalImgBar::FillAmount() const
{
    const engine::RectTransform* rect = _rectTransform.get();
    if (!rect || _validWidth == 0.0f)
        return 0.0f;
    return (rect->sizeDelta.x - _lockWidth) / _validWidth;
}
