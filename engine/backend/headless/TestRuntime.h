#pragma once
// A runtime for tests and tools: fixed frame time, seeded random, a fake clock that moves with
// the frames, and the in-memory store. Steps frames, runs for a time or until a condition.

#include "engine/runtime/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Swipe.h"
#include "engine/platform/MemoryStore.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::testing {

struct TestRuntimeOptions
{
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    DateTime startDate{2026, 6, 1, 12, 0, 0, 0};
    int utcOffsetMinutes = 0;
    std::string assetsDir = {}; // the game's assets folder when empty
    bool captureLog = true;
    bool echoLog = false;
};

class TestRuntime
{
public:
    explicit TestRuntime(TestRuntimeOptions options = {});

    Runtime& runtime() { return _runtime; }
    MemoryStore& store() { return static_cast<MemoryStore&>(_runtime.store()); }
    Logger& log() { return _runtime.logger(); }
    double frameTime() const { return _options.frameTime; }

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void RunFor(double seconds);
    // Steps until the predicate holds (checked after each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 100000);

    // Input injection. Each gesture is laid out over frames from the next frame on, the same way
    // every run, and the call returns how many frames it spans (Step that many to see it through).
    // Touches get the lowest finger id that is free for their whole span, so gestures injected
    // together are several fingers at once. Positions are pixels, origin bottom-left.
    int Tap(float x, float y);
    // One point per frame: down at the first, moves, and the lift at the last point (a single point
    // is a tap: down, then up on the next frame).
    int TouchPath(const std::vector<Vector2>& points);
    // From the screen centre, or `from`; the movement is spread evenly over the frames of `seconds`,
    // and the finger lifts at the end point `seconds` after touching down.
    int Swipe(SwipeDirection direction, float pixels, double seconds);
    int Swipe(SwipeDirection direction, float pixels, double seconds, Vector2 from);
    // Down on the next frame, up on the one after.
    int PressKey(KeyCode key);
    // These take effect on the next frame.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseDown(int button, Vector2 position);
    void MouseUp(int button, Vector2 position);
    void MouseMove(Vector2 position);
    bool InputPending() const { return !_scheduled.empty(); }

private:
    void Schedule(int frameOffset, const InputEvent& event);
    int FreeFingerId(std::uint64_t firstFrame, std::uint64_t lastFrame);
    std::uint64_t NextFrame() { return _runtime.time().frameCount + 1; }

    struct ScheduledEvent
    {
        std::uint64_t frame; // the frame that polls it
        InputEvent event;
    };

    TestRuntimeOptions _options;
    Runtime _runtime;
    std::vector<ScheduledEvent> _scheduled;        // by frame, in the order scheduled within a frame
    std::map<int, std::uint64_t> _fingerBusyUntil; // finger id -> its last frame
    std::vector<Vector2> _swipePoints;             // the path of the last swipe, kept for its room
};

} // namespace engine::testing
