#pragma once
// The immediate-mode GUI for on-screen debug text: labels asked for during a frame are drawn over
// that frame's picture (the window draws them, headless keeps them to be read back). Positions are
// screen pixels from the top-left corner, y down, as immediate-mode labels count them.

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How a debug label is drawn: text colour and size in pixels.
struct DebugGuiStyle
{
    Color textColor = Color::White();
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct DebugLabel
{
    Rect rect; // x, y from the top-left corner, y down
    std::string text;
    Color color; // the style's text colour times the content colour
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

class DebugGui
{
public:
    // Multiplies the colour of the labels that follow; white until changed, each frame anew.
    static void SetContentColor(Color color);
    static void Label(const Rect& rect, const std::string& text, const DebugGuiStyle& style);
    // The labels of the frame being run or just run; empty once a later frame has begun.
    static const std::vector<DebugLabel>& Labels();
};

} // namespace engine
