#pragma once
// A small driver for the race runner's tests and benchmarks, not a game feature. It only swipes:
// away from a car or obstacle ahead that it would hit, towards lanes with pickups, holding its lane
// over a ramp it meets so that the ramp throws it, and up to jump when no lane is free.

#include "devtools/RaceInputScript.h"

#include <optional>
#include <span>

class CarController;
class GlobalConfig;
class ItemTrigger;
class PlayerCarController;
class SpawnManager;

class RaceAutopilot
{
public:
    // Seconds of closing time within which a car ahead counts as one the car would hit.
    static constexpr float HIT_LOOKAHEAD = 1.2f;
    // Metres ahead within which a pickup draws the car into its lane.
    static constexpr float PICKUP_VIEW = 60.0f;

    // What the road looks like to the driver this frame.
    struct Road
    {
        PlayerCarController& car;
        SpawnManager& registry;
        const GlobalConfig& tuning;
        std::span<CarController* const> cars;
        std::span<ItemTrigger* const> items;
        float now = 0.0f; // game time
    };

    // The swipe to make now, if any.
    std::optional<RaceAction> Decide(const Road& road);

private:
    // Seconds until the car would reach the nearest thing in `lane` it must not touch; a large value
    // when nothing is in the way.
    static float TimeToHit(const Road& road, int lane);
    static int PickupsAhead(const Road& road, int lane);
    bool MaySwipe(const Road& road) const;

    float _lastSwipe = -1000.0f;
};
