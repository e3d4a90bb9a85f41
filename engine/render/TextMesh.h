#pragma once
// Text drawn in the world (the speed read-out above a car): the string, its size, colour, and
// where the transform sits on the text block.

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class TextAlignment
{
    Left,
    Center,
    Right
};

class TextMesh : public Renderer
{
public:
    std::string text;
    std::string font;           // font name; empty for the default font
    int fontSize = 0;           // glyph resolution in points; 0 for the font's own
    float characterSize = 1.0f; // height of one line in world units
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

} // namespace engine
