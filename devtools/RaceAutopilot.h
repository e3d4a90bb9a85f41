#pragma once
// A small driver for the race runner's tests and benchmarks, not a game feature. It only swipes: away
// from a car it would hit, as late as is safe so that the lane change counts as an overtake; in front
// of a car it has just passed; towards checkpoints, pickups and ramps; and up when no lane is free.
// In the first race's lessons it makes the swipe each one asks for.

#include "devtools/RaceInputScript.h"

#include <limits>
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
    // Seconds from a swipe to the start of its lane change: the gesture's first frames.
    static constexpr float SWIPE_LAG = 0.05f;
    // Seconds kept in hand when dodging.
    static constexpr float SAFETY = 0.05f;
    // The part of a lane change after which the car's body, swung by its yaw, reaches into the next lane.
    static constexpr float ENTRY_PART = 0.1f;
    // Side distance under which another car's body reaches into a lane.
    static constexpr float LANE_REACH = 2.5f;
    // Metres ahead within which a pickup or a ramp draws the car into its lane.
    static constexpr float PICKUP_VIEW = 60.0f;
    // Metres ahead within which the car heads for a checkpoint's lane.
    static constexpr float CHECKPOINT_VIEW = 300.0f;
    // Metres kept to a car behind when moving in front of it.
    static constexpr float CUT_IN_MARGIN = 1.0f;
    // And further metres to a truck, which no touch survives.
    static constexpr float TRUCK_MARGIN = 5.0f;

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
    static constexpr float CLEAR = std::numeric_limits<float>::max();

    // What the driver sees of one lane from where the car is.
    struct LaneView
    {
        float hitTime = CLEAR; // seconds until the car would touch a car or obstacle ahead in the lane
        float gap = CLEAR;     // metres to that thing
        bool big = false;      // it is a truck, which no touch survives
        bool rearClear = true; // nothing beside the car, or catching up with it during a lane change
        bool passed = false;   // a car just passed that a lane change into this lane would overtake
        float rampGap = CLEAR; // metres to a ramp ahead
        int pickups = 0;       // within PICKUP_VIEW
    };

    static LaneView Look(const Road& road, int lane);
    // The lane of the next checkpoint within CHECKPOINT_VIEW, or -1.
    static int CheckpointLane(const Road& road);
    // Seconds before a hit at which a lane change still clears what is ahead.
    static float MustDodgeTime(const Road& road, const LaneView& lane);
    bool MaySwipe(const Road& road) const;
    // The guided part of the first race runs and only its lessons' swipes count.
    static bool InLesson();
    // The swipe the lesson's prompt waits for, once it is armed.
    static std::optional<RaceAction> LessonSwipe();

    float _lastSwipe = -1000.0f;
};
