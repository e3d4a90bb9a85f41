#pragma once
// The autopilot at the wheel of whichever race is being played, for scripted games: each frame it
// looks at the road of the running race and answers the swipe to make, if any.

#include "devtools/RaceAutopilot.h"

#include <optional>
#include <vector>

namespace engine {
class Runtime;
}
class CarController;
class ItemTrigger;

class AutopilotDriver
{
public:
    // Nothing while no race is in play (menus, the intro, a paused or finished race).
    std::optional<RaceAction> Decide(engine::Runtime& runtime);

private:
    RaceAutopilot _autopilot;
    std::vector<CarController*> _cars;
    std::vector<ItemTrigger*> _items;
};
