#include "app/GameWindow.h"

#include "app/GameHost.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"

#include "engine/backend/desktop/RunWindowed.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>

namespace {

// A scripted game in the window: the same test runtime and steps as headless, so it reaches the same
// state, with the screens it passes drawn and its screenshot lines written.
int PlayScripted(const GameOptions& options, const PlayScript& script, std::ostream& out, std::ostream& err)
{
    GameHost host(options, true);
    if (!host.Begin(err))
        return GameHost::EXIT_BAD_ARGUMENTS;
    ScriptPlayer player(host, script);
    const double cap = options.seconds.value_or(GameOptions::SCRIPT_SECONDS_CAP);
    std::string failure;
    engine::WindowedOptions window;
    window.frames = options.frames.value_or(0);
    window.screenshotPath = options.screenshot.value_or("");
    window.realTime = false;
    window.step = [&] {
        if (!player.Advance(failure))
            return false;
        if (player.Done() && !host.testRuntime()->InputPending())
            return false;
        host.Step();
        out << host.TakeScreenLines();
        return host.clock() + 1e-9 < cap;
    };
    window.screenshotNow = [&] { return player.TakeScreenshotRequest(); };
    const engine::WindowedResult shown = engine::RunWindowed(host.runtime(), window);
    if (failure.empty() && !player.Done() && !shown.closed && !window.frames)
        failure = player.Waiting() + " after " + std::to_string(int(cap)) + " seconds";
    host.End();
    if (!shown.error.empty()) {
        err << "nitrolanes: " << shown.error << "\n";
        return GameHost::EXIT_BAD_ARGUMENTS;
    }
    if (!failure.empty())
        err << "nitrolanes: " << failure << "\n";
    out << "state " << host.StateJson() << "\n";
    return failure.empty() ? 0 : 1;
}

} // namespace

int GameWindow::Play(const GameOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.script) {
        std::string error;
        const std::optional<PlayScript> script = PlayScript::Load(*options.script, error);
        if (!script) {
            err << "nitrolanes: " << error << "\n";
            return GameHost::EXIT_BAD_ARGUMENTS;
        }
        return PlayScripted(options, *script, out, err);
    }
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
