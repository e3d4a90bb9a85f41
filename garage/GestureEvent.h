#pragma once
// One input sample of the garage's gesture layer: which control, in which state, where.

#include "engine/core/Math.h"

enum class InputType
{
    None = 0,
    Mouse1 = 1, // left button
    Mouse2 = 2, // right button
    Touch = 3
};

enum class InputState
{
    On = 0,   // held
    Down = 1, // pressed this frame
    Up = 2    // released (or lost) this frame
};

class GestureEvent
{
public:
    InputState inputState = InputState::On;
    InputType inputType = InputType::None;
    engine::Vector2 pos{-999.0f, -999.0f}; // screen pixels, origin bottom left

    GestureEvent() = default;
    GestureEvent(engine::Vector3 position, InputType type, InputState state)
        : inputState(state), inputType(type), pos{position.x, position.y}
    {}
};
