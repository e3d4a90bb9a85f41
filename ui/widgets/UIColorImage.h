#pragma once
// An image whose colour is its own: screens tint it through the graphic's colour, which the engine
// applies per graphic when drawing, so no image shares another's tint.

#include "engine/ui/Image.h"

class UIColorImage : public engine::Image
{};
