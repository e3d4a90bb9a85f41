#pragma once
// Lays the track items along the road. Minimal for now: the operations the race set-up calls.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

class ItemSpawner : public engine::Component
{
public:
    std::function<bool(ItemSpawner&)> checkCanSpawn;
    float offset = 0.0f;

    engine::Routine Init();
    // Places the finish flags and the items of the course up to `distance`.
    void PreSpawn(float distance);
};
