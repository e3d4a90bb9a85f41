#include "engine/backend/desktop/RunWindowed.h"

#include "engine/backend/desktop/DebugOverlay.h"
#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/Screenshot.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace engine {

namespace {

// "shots/race.png" and frame 120: "shots/race-000120.png".
std::string SeriesPath(const std::string& path, int frame)
{
    const std::filesystem::path p(path);
    char number[16];
    std::snprintf(number, sizeof number, "-%06d", frame);
    return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

} // namespace

WindowedResult RunWindowed(Runtime& runtime, const WindowedOptions& options)
{
    using Clock = std::chrono::steady_clock;
    WindowedResult result;
    DesktopWindow window;
    if (result.error = window.Open(options.width, options.height, options.title); !result.error.empty())
        return result;
    GlRenderer renderer;
    if (result.error = renderer.Init(); !result.error.empty())
        return result;
    UiRenderer ui;
    if (result.error = ui.Init(); !result.error.empty())
        return result;
    DebugOverlay overlay(window);
    overlay.visible = options.showOverlay;
    overlay.panel = options.debugPanel;
    window.eventFilter = [&overlay](const SDL_Event& e) { return overlay.HandleEvent(e); };

    double lastFrameMs = 0.0;
    std::function<void()> previousRender = runtime.onRender;
    runtime.onRender = [&] {
        // The 3D scene ends on the window's framebuffer after its post pass; the UI goes over it
        // and the debug GUI over both.
        const int width = window.drawableWidth(), height = window.drawableHeight();
        renderer.Render(runtime, width, height);
        ui.Draw(runtime.ui().drawList(), width, height);
        overlay.Draw(runtime, lastFrameMs, renderer.drawCalls() + ui.drawCalls());
        result.drawCalls.push_back(renderer.drawCalls() + ui.drawCalls());
    };

    const auto frameTime = std::chrono::duration<double>(WindowedOptions::FRAME_TIME);
    auto due = Clock::now();
    bool goOn = true;
    while (goOn && (options.frames <= 0 || result.frames < options.frames)) {
        auto start = Clock::now();
        if (!window.PollEvents(runtime)) {
            result.closed = true;
            break;
        }
        if (runtime.application().QuitRequested())
            break;
        if (options.step)
            goOn = options.step();
        else
            runtime.Frame(WindowedOptions::FRAME_TIME);
        ++result.frames;
        goOn = goOn && !runtime.application().QuitRequested();
        const bool last = !goOn || result.frames == options.frames;
        if (last && !options.screenshotPath.empty())
            result.error = Screenshot::Write(options.screenshotPath, window.drawableWidth(), window.drawableHeight());
        else if (options.screenshotEvery > 0 && result.frames % options.screenshotEvery == 0 &&
                 !options.screenshotPath.empty())
            result.error = Screenshot::Write(SeriesPath(options.screenshotPath, result.frames), window.drawableWidth(),
                                             window.drawableHeight());
        if (!result.error.empty())
            break;
        window.SwapBuffers();
        lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.frameMs.push_back(lastFrameMs);
        if (options.realTime) {
            due += std::chrono::duration_cast<Clock::duration>(frameTime);
            auto now = Clock::now();
            if (due > now)
                std::this_thread::sleep_until(due);
            else
                due = now; // behind: catch up with the display rather than race to make up frames
        }
    }
    runtime.onRender = std::move(previousRender);
    return result;
}

} // namespace engine
