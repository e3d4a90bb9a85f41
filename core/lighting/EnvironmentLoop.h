#pragma once
// The endless loop behind the environment animators: a linear tween from one value to another
// over a cycle, starting over for ever. Each loop has an id of its own and is tied to the
// component that owns it, so it ends with that component and stopping one stops no other.

#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

class EnvironmentLoop
{
public:
    // The owner's loop id: `label` and the owner's instance id.
    static std::string IdOf(const engine::Component& owner, const std::string& label);

    // A cycle that is not a positive number of seconds is refused (an error naming the owner's
    // object and its field `animTime`) and no loop starts: the returned handle is empty.
    static engine::Tween Start(engine::Component& owner, const std::string& label, float animTime, float from, float to,
                               std::function<void(float)> onValue);
};
