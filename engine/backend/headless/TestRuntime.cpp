/*
 * Drives a runtime frame by frame with scripted input. Gestures and key or mouse calls only put
 * events into a list sorted by frame; Step hands over those due just before it runs each frame, so
 * nothing injected takes effect until the runtime is stepped. RunFor and RunUntil are built on
 * Step, and taps and swipes on TouchPath. Finger ids are reserved when a touch is scheduled, not
 * when it is played.
 */
#include "engine/backend/headless/TestRuntime.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::testing {

static RuntimeOptions MakeOptions(const TestRuntimeOptions& o)
{
    RuntimeOptions r;
    r.seed = o.seed;
    // TestRuntime::store() casts the runtime's store to MemoryStore without a check, so this type
    // and that cast must change together.
    r.store = std::make_unique<MemoryStore>();
    r.assetsDir = o.assetsDir;
    return r;
}

TestRuntime::TestRuntime(TestRuntimeOptions options) : _options(options), _runtime(MakeOptions(options))
{
    _runtime.clock().Set(options.startDate, options.utcOffsetMinutes);
    _runtime.logger().echo = options.echoLog;
    if (options.captureLog)
        _runtime.logger().StartCapture();
}

void TestRuntime::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The list is sorted, so the due events are the run before the first later one. The frame
        // number is looked up anew for each step because Frame advances it.
        const auto due = std::find_if(_scheduled.begin(), _scheduled.end(),
                                      [&](const ScheduledEvent& s) { return s.frame > NextFrame(); });
        for (auto it = _scheduled.begin(); it != due; ++it)
            _runtime.input().Push(it->event);
        // Removed before the frame runs, so no event is pushed twice.
        _scheduled.erase(_scheduled.begin(), due);
        _runtime.Frame(_options.frameTime);
    }
}

void TestRuntime::RunFor(double seconds)
{
    // Part frames round up: at 60 frames a second, 0.51 s is 30.6 frames and runs 31. The small
    // subtraction stops a quotient a hair above 60 from becoming 61.
    Step(int(std::ceil(seconds / _options.frameTime - 1e-9)));
}

bool TestRuntime::RunUntil(const std::function<bool()>& predicate, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Step();
    }
    // One last check after the final step, so a condition met by that very frame counts. With
    // maxFrames 0 it is the only check.
    return predicate();
}

void TestRuntime::Schedule(int frameOffset, const InputEvent& event)
{
    const std::uint64_t frame = NextFrame() + std::uint64_t(frameOffset);
    // Inserting before the first later frame puts the event behind those already set for the same
    // frame, so KeyDown followed by KeyUp stays in that order.
    const auto after =
        std::find_if(_scheduled.begin(), _scheduled.end(), [&](const ScheduledEvent& s) { return s.frame > frame; });
    _scheduled.insert(after, {frame, event});
}

int TestRuntime::FreeFingerId(std::uint64_t firstFrame, std::uint64_t lastFrame)
{
    int id = 0;
    // An id is still taken in its last frame. If finger 0 lifts in frame 12, a touch starting in
    // 12 gets 1 and one starting in 13 gets 0 again.
    while (_fingerBusyUntil.contains(id) && _fingerBusyUntil[id] >= firstFrame)
        ++id;
    _fingerBusyUntil[id] = lastFrame;
    return id;
}

int TestRuntime::TouchPath(const std::vector<Vector2>& points)
{
    if (points.empty()) {
        Log::Error("TestRuntime::TouchPath: no points");
        return 0;
    }
    // All points are checked before an id is reserved or an event scheduled, so a bad path leaves
    // no finger stuck down. The 0 returned makes a following Step do nothing.
    for (const Vector2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Error("TestRuntime::TouchPath: a point is not a number");
            return 0;
        }
    // The lift carries the last point, so a path of n points lasts n - 1 frame times from down to up.
    const int frames = std::max(2, int(points.size()));
    const int id = FreeFingerId(NextFrame(), NextFrame() + std::uint64_t(frames - 1));
    Schedule(0, InputEvent::ForTouch(InputEventType::TouchDown, id, points.front()));
    // The first and last points belong to the down and the lift. Four points give a down at 0,
    // moves at 1 and 2 and the lift at 3; a single point has no moves and lifts at 1.
    for (int i = 1; i + 1 < int(points.size()); ++i)
        Schedule(i, InputEvent::ForTouch(InputEventType::TouchMove, id, points[std::size_t(i)]));
    Schedule(frames - 1, InputEvent::ForTouch(InputEventType::TouchUp, id, points.back()));
    return frames;
}

int TestRuntime::Tap(float x, float y)
{
    return TouchPath({{x, y}});
}

int TestRuntime::Swipe(SwipeDirection direction, float pixels, double seconds)
{
    const Screen& screen = _runtime.screen();
    return Swipe(direction, pixels, seconds, {float(screen.width) * 0.5f, float(screen.height) * 0.5f});
}

int TestRuntime::Swipe(SwipeDirection direction, float pixels, double seconds, Vector2 from)
{
    // Only distance and time are checked here; a start point that is not finite is caught by
    // TouchPath.
    if (!std::isfinite(pixels) || pixels < 0 || !std::isfinite(seconds)) {
        Log::Error("TestRuntime::Swipe: distance " + std::to_string(pixels) + " px over " + std::to_string(seconds) +
                   " s is not a swipe");
        return 0;
    }
    // 0.25 s at 60 frames a second makes 15 moves, so 16 points and a return value of 16. Zero or
    // negative times still give one move.
    const int moves = std::max(1, int(std::llround(seconds / _options.frameTime)));
    // The engine:: prefix is needed because plain Swipe names the member function here.
    const Vector2 step = engine::Swipe::UnitVector(direction) * pixels;
    _swipePoints.clear();
    // Each point is computed from the start rather than added to the previous one, so rounding
    // does not build up and the last fraction is exactly 1.
    for (int i = 0; i <= moves; ++i)
        _swipePoints.push_back(from + step * (float(i) / float(moves)));
    return TouchPath(_swipePoints);
}

int TestRuntime::PressKey(KeyCode key)
{
    Schedule(0, InputEvent::ForKey(InputEventType::KeyDown, key));
    Schedule(1, InputEvent::ForKey(InputEventType::KeyUp, key));
    return 2;
}

void TestRuntime::KeyDown(KeyCode key)
{
    // No release is scheduled: the key gets its up event only from a later KeyUp or PressKey.
    Schedule(0, InputEvent::ForKey(InputEventType::KeyDown, key));
}

void TestRuntime::KeyUp(KeyCode key)
{
    Schedule(0, InputEvent::ForKey(InputEventType::KeyUp, key));
}

void TestRuntime::MouseDown(int button, Vector2 position)
{
    Schedule(0, InputEvent::ForMouse(InputEventType::MouseDown, button, position));
}

void TestRuntime::MouseUp(int button, Vector2 position)
{
    Schedule(0, InputEvent::ForMouse(InputEventType::MouseUp, button, position));
}

void TestRuntime::MouseMove(Vector2 position)
{
    Schedule(0, InputEvent::ForMouse(InputEventType::MouseMove, 0, position));
}

} // namespace engine::testing
