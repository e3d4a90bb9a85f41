#pragma once
// Clips what is drawn below it to its rect (on screen, as an axis-aligned rect), and what can be
// touched there too.

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component
{
public:
    RectMask2D() { _wantsCallbacks = false; }
};

} // namespace engine
