#pragma once
// One finger (or the mouse standing in for one) as the gesture layer follows it from touch-down to
// lift. The gesture layer owns and updates the record; holders keep it through FingerPtr and see it
// frozen, with isDown false, once the finger has been lifted.

#include "engine/core/Math.h"

#include <memory>

namespace engine {

struct Finger
{
    static constexpr int MOUSE_INDEX = -1;

    int index = 0; // the touch's finger id, or MOUSE_INDEX
    Vector2 startScreenPosition;
    Vector2 screenPosition;
    Vector2 lastScreenPosition; // on the previous frame
    float age = 0.0f;           // unscaled seconds since touch-down
    bool startedOverGui = false;
    bool isDown = true;
    bool swiped = false; // a swipe has been recognised for this finger

    Vector2 DeltaSinceStart() const { return screenPosition - startScreenPosition; }
    Vector2 FrameDelta() const { return screenPosition - lastScreenPosition; }
};

using FingerPtr = std::shared_ptr<const Finger>;

} // namespace engine
