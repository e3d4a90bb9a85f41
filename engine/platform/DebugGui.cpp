/*
 * Collects the debug labels of one frame in a single shared list. Every public call goes through
 * Current, which empties the list and resets the tint at the first call in a new frame, so no one
 * has to clear it.
 */
#include "engine/platform/DebugGui.h"

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct GuiFrame
{
    std::uint64_t frame = 0;
    Color content = Color::White();
    std::vector<DebugLabel> labels;
};

GuiFrame g_gui;
// Drops labels and frame number together, so nothing carries over a static reset.
StaticReset s_reset([] { g_gui = {}; });

// Starts the current frame's list when the last label was asked for in an earlier frame.
GuiFrame& Current()
{
    if (g_gui.frame != Time::frameCount()) {
        g_gui.frame = Time::frameCount();
        g_gui.content = Color::White();
        g_gui.labels.clear();
    }
    return g_gui;
}

} // namespace

void DebugGui::SetContentColor(Color color)
{
    Current().content = color;
}

void DebugGui::Label(const Rect& rect, const std::string& text, const DebugGuiStyle& style)
{
    GuiFrame& gui = Current();
    const Color c = style.textColor;
    const Color m = gui.content;
    // The tint is multiplied in now, so a later SetContentColor leaves this label as it is.
    gui.labels.push_back(
        {rect, text, Color(c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a), style.fontSize, style.alignment});
}

const std::vector<DebugLabel>& DebugGui::Labels()
{
    // The reference is to the shared list, whose contents change with later calls.
    return Current().labels;
}

} // namespace engine
