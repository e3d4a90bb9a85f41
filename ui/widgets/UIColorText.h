#pragma once
// A text whose colour is its own: screens tint it through the graphic's colour, which the engine
// applies per graphic when drawing, so no text shares another's tint.

#include "engine/ui/Text.h"

class UIColorText : public engine::Text
{};
