#pragma once
// The whole game in the window: the boot scene onwards on the real clock (or a fixed step), the
// mouse or a touch screen as the player's finger.

#include "app/GameOptions.h"

#include <iosfwd>

class GameWindow
{
public:
    // Plays until the window closes, the game quits or --frames have run; 2 with the reason on `err`
    // when the save folder or the window cannot be used.
    static int Play(const GameOptions& options, std::ostream& out, std::ostream& err);
};
