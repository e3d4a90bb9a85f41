#pragma once
// Touches, mouse buttons, pointer and keys as seen this frame.

namespace engine {

class Input
{
public:
    // Moves injected or backend events into this frame's state.
    void Poll() {}
};

} // namespace engine
