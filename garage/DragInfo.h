#pragma once
// One step of a drag: how far it moved since the previous frame, where it is, and what drives it.

#include "engine/core/Math.h"

class DragInfo
{
public:
    static constexpr int TYPE_TOUCH = 0;
    static constexpr int TYPE_MOUSE_LEFT = 1;
    static constexpr int TYPE_MOUSE_RIGHT = 2;

    engine::Vector2 delta; // pixels since the previous frame
    engine::Vector2 pos;
    int type = -1;

    DragInfo() = default;
    DragInfo(int type, engine::Vector2 pos, engine::Vector2 dir) : delta(dir), pos(pos), type(type) {}
};
