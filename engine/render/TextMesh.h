#pragma once
// Text drawn in the world (the speed read-out above a car): the string, its size, colour, and
// where the transform sits on the text block.

#include "engine/assets/EnumNames.h"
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

template <> struct EnumNames<TextAnchor>
{
    static constexpr std::pair<TextAnchor, std::string_view> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

enum class TextAlignment
{
    Left,
    Center,
    Right
};

template <> struct EnumNames<TextAlignment>
{
    static constexpr std::pair<TextAlignment, std::string_view> values[] = {
        {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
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

    void Fields(Archive& a) override;
};

} // namespace engine
