#pragma once
// A recognised swipe: its direction by the dominant axis and its movement in pixels.

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

enum class SwipeDirection
{
    Left,
    Right,
    Up,
    Down
};

struct Swipe
{
    SwipeDirection direction = SwipeDirection::Right;
    Vector2 delta; // pixels over the swipe's time window

    // Horizontal when |x| > |y|, so a perfect diagonal counts as vertical.
    static SwipeDirection DirectionOf(Vector2 delta)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            return delta.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
        return delta.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
    }

    static Vector2 UnitVector(SwipeDirection direction)
    {
        switch (direction) {
        case SwipeDirection::Left:
            return {-1, 0};
        case SwipeDirection::Right:
            return {1, 0};
        case SwipeDirection::Up:
            return {0, 1};
        case SwipeDirection::Down:
            return {0, -1};
        }
        return {};
    }
};

} // namespace engine
