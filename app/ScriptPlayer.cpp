/*
 * Works through a script with one index into its steps. Advance runs before a frame and handles
 * steps in order until one is not due, input is still pending or a screenshot waits to be
 * collected; Act carries out a single step. The host's clock after each step becomes the base for
 * the next step's delay. Taps and checks go through the UI driver, swipes straight to the test
 * runtime.
 */
#include "app/ScriptPlayer.h"

#include "app/GameHost.h"

#include "core/config/LanguageManager.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace {

constexpr double SWIPE_SECONDS = 0.1;

// Only these kinds honour the step's seconds; the others run as soon as they are reached.
bool IsTimed(PlayStep::Kind kind)
{
    return kind == PlayStep::Kind::Tap || kind == PlayStep::Kind::Swipe || kind == PlayStep::Kind::Screenshot;
}

} // namespace

ScriptPlayer::ScriptPlayer(GameHost& host, const PlayScript& script)
    : _host(host), _script(script), _ui(*host.testRuntime())
{}

bool ScriptPlayer::Advance(std::string& failure)
{
    engine::testing::TestRuntime& rt = *_host.testRuntime();
    while (!Done() && !rt.InputPending() && _screenshot.empty()) {
        const PlayStep& step = _script.steps()[_next];
        // True means "no failure", not "finished": the same step is looked at again on the next
        // call.
        if (step.kind == PlayStep::Kind::Wait && !_ui.IsShown(step.path))
            return true;
        // The small tolerance absorbs rounding in the clock. With a base of 2.0 and a delay of
        // 0.5, a clock of 2.4999999999 counts as due instead of slipping a frame.
        if (IsTimed(step.kind) && _host.clock() + 1e-9 < _since + step.seconds)
            return true;
        if (!Act(step, failure))
            return false;
        // The index moves only after success, so after a failure it still points at the failed
        // step.
        ++_next;
        _since = _host.clock();
    }
    if (_autopilotOn && !rt.InputPending())
        if (const std::optional<RaceAction> action = _autopilot.Decide(rt.runtime()))
            Swipe(*action);
    return true;
}

void ScriptPlayer::Swipe(RaceAction action)
{
    engine::testing::TestRuntime& rt = *_host.testRuntime();
    // Lengths are shares of the screen, so a swipe means the same at any size: at 540x960 it is
    // 144 pixels up or 135 sideways.
    const engine::Screen& screen = rt.runtime().screen();
    if (action == RaceAction::Up)
        rt.Swipe(engine::SwipeDirection::Up, 0.15f * float(screen.height), SWIPE_SECONDS);
    else
        rt.Swipe(action == RaceAction::Left ? engine::SwipeDirection::Left : engine::SwipeDirection::Right,
                 0.25f * float(screen.width), SWIPE_SECONDS);
}

bool ScriptPlayer::Act(const PlayStep& step, std::string& failure)
{
    switch (step.kind) {
    case PlayStep::Kind::Tap:
        // An empty string means the click was scheduled; otherwise it holds the reason for the
        // refusal.
        if (std::string refused = _ui.ScheduleClick(step.path); !refused.empty()) {
            failure = Where(step) + "tap " + step.path + ": " + refused;
            return false;
        }
        return true;
    case PlayStep::Kind::Swipe:
        Swipe(step.direction == "up"     ? RaceAction::Up
              : step.direction == "left" ? RaceAction::Left
                                         : RaceAction::Right);
        return true;
    case PlayStep::Kind::Wait:
        return true;
    case PlayStep::Kind::Expect:
        // Compared once and exactly, without retrying; text that appears later needs a Wait step
        // before it.
        if (const std::string shown = _ui.TextOf(step.path); shown != step.text) {
            failure = Where(step) + "expected " + step.path + " to read '" + step.text + "', it reads '" + shown + "'";
            return false;
        }
        return true;
    case PlayStep::Kind::Screenshot:
        // Only notes the file name. Advance starts no further step until the request is taken.
        _screenshot = step.path;
        return true;
    case PlayStep::Kind::Autopilot:
        _autopilotOn = step.on;
        return true;
    case PlayStep::Kind::Language:
        LanguageManager::Instance()->ChangeLanguageType(step.text == "zh" ? LanguageType::Chinese
                                                                          : LanguageType::English);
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

std::string ScriptPlayer::TakeScreenshotRequest()
{
    // Emptying the request as it is handed out yields it once and lets Advance go on.
    return std::exchange(_screenshot, {});
}
