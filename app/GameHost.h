#pragma once
// The game proper: one runtime from the boot scene on, with every scene of the game registered, the
// save folder's store and, on request, the fake publisher host. A scripted game (headless, or drawn
// in the window) runs on the test runtime (fixed frame time, seeded random, a clock that moves with
// the frames) so that it replays exactly; the window's own play runs on the real clock. Each step
// reports the screens shown and hidden.

#include "app/GameOptions.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Runtime;
namespace testing {
class TestRuntime;
class FakeHost;
} // namespace testing
} // namespace engine

class GameHost
{
public:
    static constexpr double HEADLESS_FRAME_TIME = 1.0 / 60.0;
    static constexpr int EXIT_BAD_ARGUMENTS = 2;

    GameHost(GameOptions options, bool scripted);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Opens the store, registers the scenes, installs the fake host and loads the boot scene; false
    // with the reason on `err` when the save folder cannot be used.
    bool Begin(std::ostream& err);
    // One frame of `seconds` (the headless runtime keeps its own fixed step).
    void Step(double seconds = HEADLESS_FRAME_TIME);
    // Keeps what the game has not flushed yet (first-time markers, the profile) for the next run.
    void End();

    engine::Runtime& runtime();
    engine::testing::TestRuntime* testRuntime() { return _test.get(); }
    // Seconds of real (unscaled) time since the boot.
    double clock() const { return _clock; }

    // "shown NAME" / "hidden NAME" for each screen (and the loading overlay) whose visibility changed
    // and "scene NAME" for a new active scene since the last call, each line with the clock first.
    std::string TakeScreenLines();
    // The profile and the scene as one JSON object.
    std::string StateJson();

    // Installs the fake publisher host on a runtime; null when `mode` is Off.
    static std::shared_ptr<engine::testing::FakeHost> InstallFakeVideos(engine::Runtime& runtime, FakeVideos mode);

private:
    void Report(std::string& lines, const std::string& name, bool shown);

    GameOptions _options;
    bool _scripted;
    std::unique_ptr<engine::testing::TestRuntime> _test;
    std::unique_ptr<engine::Runtime> _window;
    std::shared_ptr<engine::testing::FakeHost> _fakeHost;
    std::map<std::string, bool> _shown;
    std::string _scene;
    double _clock = 0.0;
};
