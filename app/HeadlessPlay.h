#pragma once
// `nitrolanes --headless --play`: the game from the boot scene without a window, its player's
// actions read from a script, the screens shown and hidden written as they change and the state of
// the profile written last.

#include "app/GameOptions.h"

#include <iosfwd>

class HeadlessPlay
{
public:
    static constexpr int EXIT_DONE = 0;   // the script ran to its end (or the time without one)
    static constexpr int EXIT_FAILED = 1; // a tap refused, an expect not met or time out first
    static constexpr int EXIT_BAD_ARGUMENTS = 2;

    static int Run(const GameOptions& options, std::ostream& out, std::ostream& err);
};
