#pragma once
// Inner margins of a loop list's content, in UI units.

#include "engine/assets/Archive.h"

struct Padding
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    void Fields(engine::Archive& a)
    {
        a("Left", Left);
        a("Right", Right);
        a("Top", Top);
        a("Bottom", Bottom);
    }
};
