/*
 * Runs a scripted game without a window until its script ends, a step of it fails or the time is
 * up. Each turn of the loop lets the player act first, then steps the host and writes the screen
 * changes of that frame. The script and the screens file are checked before the host is built, so
 * a bad argument ends the run before any game starts.
 */
#include "app/HeadlessPlay.h"

#include "app/GameHost.h"
#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <fstream>
#include <optional>
#include <ostream>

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
        // Opening truncates, so lines from an earlier run do not remain in front of the new ones.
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
    // The small slack absorbs rounding: many added steps of 1/60 may end a hair below the cap,
    // which would otherwise cost one more frame.
    while (host.clock() + 1e-9 < cap) {
        if (player && !player->Advance(failure)) {
            failed = true;
            break;
        }
        if (player)
            player->TakeScreenshotRequest(); // no window, no picture: the same script plays on
        // Being done is not enough: input from the last action may still be waiting in the
        // runtime, so frames go on until it has been consumed.
        if (player && player->Done() && !host.testRuntime()->InputPending())
            break;
        host.Step();
        screens << host.TakeScreenLines();
    }
    // Reached with steps left only when the cap ended the loop. `failed` keeps the message of a
    // refused step from being replaced by this one.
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
