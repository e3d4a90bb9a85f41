#pragma once
// The developer's panel over the game (F1): frame time, simulation time, live objects and draw
// calls, and whatever the game adds through `panel` (its race figures); beside it the debug options,
// one button per action. The debug GUI's labels are drawn over every frame, F1 or not.

#include "engine/platform/DebugAction.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine {

class DesktopWindow;
class Runtime;

class DebugOverlay
{
public:
    static constexpr SDL_Keycode TOGGLE_KEY = SDLK_F1;

    // The window must be open with its GL context current.
    explicit DebugOverlay(DesktopWindow& window);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible = false;
    std::function<void()> panel; // draws more lines inside the overlay's window
    std::vector<DebugAction> actions;

    // For DesktopWindow::eventFilter: F1 toggles the panel; the mouse and keys that the panel uses
    // while it shows are kept from the game.
    bool HandleEvent(const SDL_Event& e);
    // Over the finished picture; frameMs is the wall time the last frame took, drawCalls its draws.
    void Draw(Runtime& runtime, double frameMs, int drawCalls);
    // The actions whose buttons were pressed in the last Draw, run between frames rather than in the
    // middle of drawing one.
    void RunPressed();

private:
    void DrawPanel(Runtime& runtime, double frameMs, int drawCalls);
    void DrawActions();
    void DrawLabels(Runtime& runtime);

    std::vector<std::size_t> _pressed;
};

} // namespace engine
