#pragma once
// One developer action of the debug options panel: the name on its button and what it does. The
// window draws a list of them as buttons; headless code runs them by name.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct DebugAction
{
    std::string name;
    std::function<void()> run;
};

// Runs the action called `name`; false when the list has none of that name.
inline bool RunDebugAction(const std::vector<DebugAction>& actions, const std::string& name)
{
    for (const DebugAction& action : actions)
        if (action.name == name) {
            action.run();
            return true;
        }
    return false;
}

} // namespace engine
