#pragma once
// A bar that fills by growing its image's width from a fixed part (the rounded cap that is always
// shown, `lockWidth`) to its full width, so that a sliced sprite keeps its ends crisp.

#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class FilledHorizontalImgBar
{
public:
    FilledHorizontalImgBar(engine::Image& img, float width, float lockWidth);

    // `per` is clamped to 0..1.
    void SetFillAmount(float per);
    // How much of the part beyond the lock width is shown; a bar with no such part reads 0.
    float FillAmount() const;

    engine::Image* Img() const { return _img.get(); }
    engine::RectTransform* RectTransform() const { return _rectTransform.get(); }

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _img;
    float _validWidth;
    float _lockWidth;
};
