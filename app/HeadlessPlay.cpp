#include "app/HeadlessPlay.h"

#include "app/GameHost.h"
#include "app/PlayScript.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/runtime/Runtime.h"

#include <fstream>
#include <optional>
#include <ostream>

namespace {

constexpr double SWIPE_SECONDS = 0.1;

// Plays the steps of a script one after the other on a headless host.
class ScriptPlayer
{
public:
    ScriptPlayer(GameHost& host, const PlayScript& script) : _host(host), _script(script), _ui(*host.testRuntime()) {}

    bool Done() const { return _next >= _script.steps().size(); }
    // Runs the steps that are due before the next frame; false with `failure` set when one failed.
    bool Advance(std::string& failure);
    std::string Waiting() const;

private:
    bool Act(const PlayStep& step, std::string& failure);
    std::string Where(const PlayStep& step) const { return "line " + std::to_string(step.line) + ": "; }

    GameHost& _host;
    const PlayScript& _script;
    engine::testing::UiDriver _ui;
    std::size_t _next = 0;
    double _since = 0.0; // when the step before ended
};

bool ScriptPlayer::Advance(std::string& failure)
{
    engine::testing::TestRuntime& rt = *_host.testRuntime();
    while (!Done() && !rt.InputPending()) {
        const PlayStep& step = _script.steps()[_next];
        if (step.kind == PlayStep::Kind::Wait && !_ui.IsShown(step.path))
            return true;
        if ((step.kind == PlayStep::Kind::Tap || step.kind == PlayStep::Kind::Swipe) &&
            _host.clock() + 1e-9 < _since + step.seconds)
            return true;
        if (!Act(step, failure))
            return false;
        ++_next;
        _since = _host.clock();
    }
    return true;
}

bool ScriptPlayer::Act(const PlayStep& step, std::string& failure)
{
    engine::testing::TestRuntime& rt = *_host.testRuntime();
    const engine::Screen& screen = rt.runtime().screen();
    switch (step.kind) {
    case PlayStep::Kind::Tap:
        if (std::string refused = _ui.ScheduleClick(step.path); !refused.empty()) {
            failure = Where(step) + "tap " + step.path + ": " + refused;
            return false;
        }
        return true;
    case PlayStep::Kind::Swipe:
        if (step.direction == "up")
            rt.Swipe(engine::SwipeDirection::Up, 0.15f * float(screen.height), SWIPE_SECONDS);
        else
            rt.Swipe(step.direction == "left" ? engine::SwipeDirection::Left : engine::SwipeDirection::Right,
                     0.25f * float(screen.width), SWIPE_SECONDS);
        return true;
    case PlayStep::Kind::Wait:
        return true;
    case PlayStep::Kind::Expect:
        if (const std::string shown = _ui.TextOf(step.path); shown != step.text) {
            failure = Where(step) + "expected " + step.path + " to read '" + step.text + "', it reads '" + shown + "'";
            return false;
        }
        return true;
    }
    return true;
}

std::string ScriptPlayer::Waiting() const
{
    if (Done())
        return {};
    const PlayStep& step = _script.steps()[_next];
    return Where(step) + (step.kind == PlayStep::Kind::Wait ? "still waiting for " + step.path : "not reached");
}

} // namespace

int HeadlessPlay::Run(const GameOptions& options, std::ostream& out, std::ostream& err)
{
    std::string error;
    std::optional<PlayScript> script;
    if (options.script && !(script = PlayScript::Load(*options.script, error))) {
        err << "nitrolanes: " << error << "\n";
        return EXIT_BAD_ARGUMENTS;
    }
    std::ofstream screensFile;
    if (options.screensFile) {
        screensFile.open(*options.screensFile, std::ios::binary | std::ios::trunc);
        if (!screensFile) {
            err << "nitrolanes: screens file '" << *options.screensFile << "' cannot be written\n";
            return EXIT_BAD_ARGUMENTS;
        }
    }
    std::ostream& screens = options.screensFile ? static_cast<std::ostream&>(screensFile) : out;

    GameHost host(options, true);
    if (!host.Begin(err))
        return EXIT_BAD_ARGUMENTS;
    const double cap =
        options.seconds.value_or(script ? GameOptions::SCRIPT_SECONDS_CAP : GameOptions::DEFAULT_HEADLESS_SECONDS);
    std::optional<ScriptPlayer> player;
    if (script)
        player.emplace(host, *script);
    std::string failure;
    bool failed = false;
    while (host.clock() + 1e-9 < cap) {
        if (player && !player->Advance(failure)) {
            failed = true;
            break;
        }
        if (player && player->Done() && !host.testRuntime()->InputPending())
            break;
        host.Step();
        screens << host.TakeScreenLines();
    }
    if (!failed && player && !player->Done()) {
        failure = player->Waiting() + " after " + std::to_string(int(cap)) + " seconds";
        failed = true;
    }
    host.End();
    if (failed)
        err << "nitrolanes: " << failure << "\n";
    screens.flush();
    out << "state " << host.StateJson() << "\n";
    return failed ? EXIT_FAILED : EXIT_DONE;
}
