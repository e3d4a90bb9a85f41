/*
 * Turns the command line into a GameOptions value, or into one error message and an empty result.
 * Parse first has TakeFakeVideos strip its option from a copy of the arguments, then walks the
 * rest from left to right, with small lambdas taking and checking the values. Only after the walk
 * does it check which options go together, so the order in which they are given does not matter
 * there.
 */
#include "app/GameOptions.h"

#include "engine/core/ShortText.h"
#include "engine/platform/ArgParse.h"

#include <charconv>
#include <cmath>

namespace {

// Succeeds only if the whole text is one number in range: "12" passes, while "", "12x", " 12" and
// "+12" fail. For an unsigned T a minus sign fails as well.
template <class T> bool ParseNumber(const std::string& text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The option's field when it takes a text (a path).
std::optional<std::string>* TextOption(GameOptions& o, const std::string& name)
{
    if (name == "--script")
        return &o.script;
    if (name == "--data-dir")
        return &o.dataDir;
    if (name == "--screens")
        return &o.screensFile;
    if (name == "--screenshot")
        return &o.screenshot;
    // Null tells Parse that the name is not a text option, and it goes on to compare the remaining
    // ones.
    return nullptr;
}

} // namespace

bool GameOptions::TakeFakeVideos(std::vector<std::string>& args, FakeVideos& mode, std::string& error)
{
    mode = FakeVideos::Off;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != "--fake-videos") {
            ++it;
            continue;
        }
        // `mode` doubles as the memory of an earlier occurrence, since it leaves Off as soon as
        // one is found.
        if (mode != FakeVideos::Off) {
            error = "--fake-videos is given twice";
            return false;
        }
        // erase returns the element after the removed one, so the loop must not step here. From
        // "--fake-videos fail --seed 3" both of the first two words go, and the walk resumes at
        // "--seed".
        it = args.erase(it);
        mode = FakeVideos::Complete;
        if (it != args.end() && *it == "fail") {
            mode = FakeVideos::Fail;
            it = args.erase(it);
        }
    }
    return true;
}

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    // A copy is needed because TakeFakeVideos erases from its list. It runs before the loop, which
    // would otherwise reject "--fake-videos" as unknown.
    std::vector<std::string> args = arguments;
    GameOptions o;
    if (!TakeFakeVideos(args, o.fakeVideos, error))
        return std::nullopt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string v;
        // Takes the next argument whatever it looks like, even one starting with "--", and moves
        // `i` past it so that the loop does not read it as an option. `arg` still refers to the
        // option's own name afterwards, which the error texts rely on.
        auto value = [&]() {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // The upper bound is included and 0 is not: with a `high` of 1, "1" is accepted and "0"
        // refused. The isfinite test is needed for "nan", which from_chars can read and which
        // would slip through both comparisons.
        auto seconds = [&](std::optional<double>& into, double high) {
            double s = 0;
            if (!value())
                return false;
            if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0.0 || s > high) {
                error =
                    arg + " '" + v + "' is not a number of seconds above 0 and at most " + std::to_string(int(high));
                return false;
            }
            into = s;
            return true;
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--play") {
            o.play = true;
        } else if (std::optional<std::string>* text = TextOption(o, arg)) {
            if (!value())
                return std::nullopt;
            *text = v;
        } else if (arg == "--seconds") {
            if (!seconds(o.seconds, 86400.0))
                return std::nullopt;
        } else if (arg == "--frame-time") {
            if (!seconds(o.frameTime, 1.0))
                return std::nullopt;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value())
                return std::nullopt;
            // The full 64-bit range is accepted, 0 included; a sign, a fraction or an overflow is
            // refused.
            if (!ParseNumber(v, seed)) {
                error = "--seed '" + v + "' is not a whole number from 0";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value())
                return std::nullopt;
            if (!engine::ArgParse::Number(v, 1, MAX_FRAMES, frames)) {
                error = "--frames '" + engine::ShortText::Of(v) + "' is not a whole number from 1 to " +
                        std::to_string(MAX_FRAMES);
                return std::nullopt;
            }
            o.frames = frames;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Passes when both flags are given (the headless game) or neither is (the window). From here
    // on `headless` alone tells the two modes apart.
    if (o.headless != o.play) {
        error = o.headless ? "--headless without --race needs --play" : "--play runs without a window: add --headless";
        return std::nullopt;
    }
    if (!o.headless && o.screensFile) {
        error = "--screens belongs to --headless --play (the window writes the screens on its output)";
        return std::nullopt;
    }
    // A headless game may have --seconds without a script, where it replaces the default length of
    // the run.
    if (!o.headless && !o.script && o.seconds) {
        error = "--seconds belongs to a script: add --script FILE";
        return std::nullopt;
    }
    if (!o.headless && o.script && o.frameTime) {
        error = "--frame-time does not go with --script: a script plays on the fixed step of the headless game";
        return std::nullopt;
    }
    if (o.headless && (o.frames || o.screenshot || o.frameTime)) {
        error = "--frames, --screenshot and --frame-time belong to the window";
        return std::nullopt;
    }
    return o;
}
