#include "app/GameWindow.h"

#include "app/GameHost.h"
#include "devtools/DebugOptions.h"

#include "engine/backend/desktop/RunWindowed.h"

#include <algorithm>
#include <chrono>
#include <ostream>

int GameWindow::Play(const GameOptions& options, std::ostream& out, std::ostream& err)
{
    using Clock = std::chrono::steady_clock;
    // A frame longer than this (a breakpoint, a stalled window) is not made up in game time.
    constexpr double LONGEST_FRAME = 0.1;
    GameHost host(options, false);
    if (!host.Begin(err))
        return GameHost::EXIT_BAD_ARGUMENTS;
    engine::WindowedOptions window;
    window.frames = options.frames.value_or(0);
    window.screenshotPath = options.screenshot.value_or("");
    window.realTime = window.screenshotPath.empty();
    window.debugActions = DebugOptions::Instance()->Actions();
    auto last = Clock::now();
    window.step = [&] {
        const auto now = Clock::now();
        const double real = std::min(std::chrono::duration<double>(now - last).count(), LONGEST_FRAME);
        last = now;
        // A screenshot run steps evenly so that its frame N is the same picture every time.
        const bool fixed = options.frameTime || !window.screenshotPath.empty();
        host.Step(fixed ? options.frameTime.value_or(engine::WindowedOptions::FRAME_TIME) : real);
        return true;
    };
    const engine::WindowedResult shown = engine::RunWindowed(host.runtime(), window);
    host.End();
    if (!shown.error.empty()) {
        err << "nitrolanes: " << shown.error << "\n";
        return GameHost::EXIT_BAD_ARGUMENTS;
    }
    out << "state " << host.StateJson() << "\n";
    return 0;
}
