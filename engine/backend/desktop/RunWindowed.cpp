/*
 * Runs the main loop of a windowed game and writes its captures and audio log. RunWindowed opens
 * the window before the renderers, installs a render hook on the runtime, then for each frame
 * polls, steps, captures, swaps and paces. The hook draws scene, UI and overlay in that order and
 * shares the frame timing and the result with the loop through references. After the loop the
 * runtime gets its former hook back, and the game frames paired with mixer positions during the
 * run are used to write the log.
 */
#include "engine/backend/desktop/RunWindowed.h"

#include "engine/assets/EnumNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/desktop/DebugOverlay.h"
#include "engine/backend/desktop/DesktopAudio.h"
#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/Screenshot.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace engine {

namespace {

const char* EventName(AudioEventType type)
{
    switch (type) {
    case AudioEventType::Started:
        return "Started";
    case AudioEventType::Stopped:
        return "Stopped";
    case AudioEventType::Ended:
        return "Ended";
    case AudioEventType::Paused:
        return "Paused";
    case AudioEventType::Resumed:
        return "Resumed";
    case AudioEventType::OneShot:
        return "OneShot";
    }
    return "";
}

// Each record with the output frame the mixer had reached when its game frame began.
std::string WriteAudioLog(const std::string& path, const AudioRecorder& recorder,
                          const std::vector<std::pair<std::uint64_t, std::uint64_t>>& published, int frequency)
{
    std::ofstream out(path);
    if (!out)
        return "cannot write the audio log '" + path + "'";
    out << nlohmann::json{{"frequency", frequency}}.dump() << "\n";
    for (const AudioRecord& r : recorder.Records()) {
        // The binary search relies on `published` being in rising game-frame order, as the loop
        // appends it. Records later than the last published frame are left out.
        const auto at = std::lower_bound(published.begin(), published.end(), r.frame,
                                         [](const auto& p, std::uint64_t frame) { return p.first < frame; });
        if (at == published.end())
            continue;
        out << nlohmann::json{{"frame", r.frame}, {"output", at->second}, {"type", EventName(r.type)}, {"clip", r.clip},
                              {"group", r.group}, {"volume", r.volume},   {"pitch", r.pitch}}
                   .dump()
            << "\n";
    }
    return out ? std::string() : "cannot write the audio log '" + path + "'";
}

// "shots/race.png" and frame 120: "shots/race-000120.png".
std::string SeriesPath(const std::string& path, int frame)
{
    const std::filesystem::path p(path);
    // Six digits is a minimum, so larger frame numbers simply grow longer; a dash, ten digits and
    // the terminator still fit.
    char number[16];
    std::snprintf(number, sizeof number, "-%06d", frame);
    return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

} // namespace

WindowedResult RunWindowed(Runtime& runtime, const WindowedOptions& options)
{
    using Clock = std::chrono::steady_clock;
    WindowedResult result;
    // Declared before everything that draws into it, so it is destroyed after them.
    DesktopWindow window;
    if (result.error = window.Open(options.width, options.height, options.title); !result.error.empty())
        return result;
    GlRenderer renderer;
    if (result.error = renderer.Init(); !result.error.empty())
        return result;
    UiRenderer ui;
    if (result.error = ui.Init(); !result.error.empty())
        return result;
    // The run does not depend on a sound device: mixer() may be null, and its uses below test for
    // that.
    DesktopAudio audio;
    if (options.sound)
        audio.Open(runtime);
    DebugOverlay overlay(window);
    overlay.visible = options.showOverlay;
    overlay.panel = options.debugPanel;
    // Losing focus pauses the sound and regaining it resumes. Focus events still go on to the
    // overlay, whose answer is the filter's answer for every event.
    window.eventFilter = [&overlay, &audio](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
            audio.SetPaused(e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
        return overlay.HandleEvent(e);
    };
    std::vector<std::pair<std::uint64_t, std::uint64_t>> published; // game frame, output frame

    // The hook reads this while the current frame is still being timed, so the overlay shows the
    // previous frame's time, and 0 on the first.
    double lastFrameMs = 0.0;
    // The new hook captures locals by reference and must not outlive this call, so the loop below
    // leaves by break, never by return, to reach the line that puts the old one back. The caller's
    // own hook is not called during the run.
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
        // Closing the window ends the run before the step, so this pass is not counted as a frame.
        if (!window.PollEvents(runtime)) {
            result.closed = true;
            break;
        }
        if (runtime.application().QuitRequested())
            break;
        // What this frame plays reaches the device no earlier than the frames rendered by now.
        const std::uint64_t heardFrom = audio.mixer() ? audio.mixer()->renderedFrames() : 0;
        if (options.step)
            goOn = options.step();
        else
            runtime.Frame(WindowedOptions::FRAME_TIME);
        ++result.frames;
        if (audio.mixer())
            published.emplace_back(runtime.time().frameCount, heardFrom);
        // A quit requested during the step still lets this frame be captured, shown and timed
        // before the loop ends.
        goOn = goOn && !runtime.application().QuitRequested();
        const bool last = !goOn || result.frames == options.frames;
        // Captures come before SwapBuffers because a back buffer's contents are undefined after
        // it. The last frame goes to the plain path and not to the series as well: 180 frames with
        // one every 60 give -000060 and -000120, then the plain file for frame 180.
        if (last && !options.screenshotPath.empty())
            result.error = Screenshot::Write(options.screenshotPath, window.drawableWidth(), window.drawableHeight());
        else if (options.screenshotEvery > 0 && result.frames % options.screenshotEvery == 0 &&
                 !options.screenshotPath.empty())
            result.error = Screenshot::Write(SeriesPath(options.screenshotPath, result.frames), window.drawableWidth(),
                                             window.drawableHeight());
        if (result.error.empty() && options.screenshotNow)
            if (const std::string path = options.screenshotNow(); !path.empty())
                result.error = Screenshot::Write(path, window.drawableWidth(), window.drawableHeight());
        // A failed write ends the run with this frame counted but neither shown nor timed.
        if (!result.error.empty())
            break;
        window.SwapBuffers();
        // Measured before the pacing sleep, so the idle wait is left out, but time spent blocked
        // in the swap is included.
        lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.frameMs.push_back(lastFrameMs);
        if (options.realTime) {
            // Each deadline builds on the one before, not on the current time, so a sleep that
            // overruns by 2 ms shortens the next wait instead of slowing the run. If a frame
            // started at 0 takes 40 ms, its deadline of 16.7 has passed, so `due` becomes 40 and
            // the next deadline is 56.7.
            due += std::chrono::duration_cast<Clock::duration>(frameTime);
            auto now = Clock::now();
            if (due > now)
                std::this_thread::sleep_until(due);
            else
                due = now; // behind: catch up with the display rather than race to make up frames
        }
    }
    runtime.onRender = std::move(previousRender);
    // An earlier error is kept and the log skipped. With no mixer nothing was published, so the
    // log holds just its first line, with the default frequency.
    if (!options.audioLogPath.empty() && result.error.empty())
        result.error = WriteAudioLog(options.audioLogPath, runtime.audio().recorder(), published,
                                     audio.mixer() ? audio.mixer()->frequency() : DesktopAudio::FREQUENCY);
    return result;
}

} // namespace engine
