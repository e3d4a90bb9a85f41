#pragma once
// Races a level in the window: the race runner's frames drawn as they run, the mouse or a touch
// screen steering (a drag is a swipe), and the race's figures in the debug overlay (F1).

#include <iosfwd>
#include <string>

class RaceRunner;

struct RaceWindowOptions
{
    std::string screenshotPath;    // the last frame as a PNG; empty for none. A screenshot run runs flat out.
    std::string audioLogPath;      // the sounds played with their output frames, as JSON lines; empty for none
    int width = 540, height = 960; // of the window, in pixels
    int screenshotEvery = 0;       // frames between the screenshots of a series beside the last one
};

class RaceWindow
{
public:
    // Plays a runner that has begun until its run ends or the window closes, then writes its result
    // line to `out` and the frame times to `err`. Returns the runner's exit status, or 2 with the
    // reason on `err` when no window could be opened or the screenshot not written.
    static int Play(RaceRunner& runner, const RaceWindowOptions& options, std::ostream& out, std::ostream& err);
};
