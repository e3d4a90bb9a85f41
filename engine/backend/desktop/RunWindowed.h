#pragma once
// Plays a runtime in a window: each frame polls the window, steps the runtime by a fixed 1/60 s
// (the wall clock never reaches the simulation, so a run matches the headless one frame for frame),
// draws it with the debug overlay on top and shows it, and plays its sound. Optionally writes a
// screenshot of the last frame and a log of the sounds played, each with the output frame (at the
// device's rate, counted from the device's start) that the device had reached when its game frame
// began: the earliest it can be heard.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct WindowedOptions
{
    static constexpr double FRAME_TIME = 1.0 / 60.0;

    int width = 540;
    int height = 960;
    std::string title = "Nitro Lanes";
    int frames = 0;             // frames to run; 0 runs until the window closes, the game quits or `step` ends
    std::string screenshotPath; // the last frame run, as a PNG; empty for none
    int screenshotEvery = 0;    // also every this many frames, beside it as <stem>-<frame>.png
    std::function<std::string()> screenshotNow; // after each frame: a file to write that frame to, or empty
    bool realTime = true;                       // waits out each frame to FRAME_TIME of wall time; off runs flat out
    bool showOverlay = false;                   // the debug overlay starts shown (F1 toggles it)
    bool sound = true;                          // plays the runtime's audio on the default device, when there is one
    std::string audioLogPath;         // what was played, one JSON line a record with its output frame; empty for none
    std::function<bool()> step;       // runs one frame instead of Runtime::Frame(FRAME_TIME); false ends the run
    std::function<void()> debugPanel; // the game's lines in the debug overlay
};

struct WindowedResult
{
    // Set when no window could be opened (no display, no GL 3.3 core: the caller exits with 2) or the
    // screenshot could not be written.
    std::string error;
    int frames = 0;              // frames stepped
    bool closed = false;         // the player closed the window
    std::vector<double> frameMs; // wall time each frame took to poll, step, draw and show
    std::vector<int> drawCalls;  // GL draw calls of each frame drawn, UI and overlay included
};

WindowedResult RunWindowed(Runtime& runtime, const WindowedOptions& options);

} // namespace engine
