#include "devtools/RaceAutopilot.h"

#include "race/cars/PlayerCarController.h"
#include "race/items/ItemTrigger.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GlobalConfig.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float CLEAR = std::numeric_limits<float>::max();

bool IsObstacle(ItemType type)
{
    return type == ItemType::Oil || type == ItemType::Barrier || type == ItemType::Boxs;
}

bool IsPickup(ItemType type)
{
    return type != ItemType::Slope && !IsObstacle(type);
}

} // namespace

float RaceAutopilot::TimeToHit(const Road& road, int lane)
{
    const PlayerCarController& car = road.car;
    const float front = car.posZ() + car.frontLength;
    float best = CLEAR;
    for (const CarController* other : road.cars) {
        if (other == &car || other->curLaneIndex() != lane || !other->enabled())
            continue;
        const float gap = other->posZ() - other->backLength - front;
        const float closing = other->isOppsite ? car.speed + other->speed : car.speed - other->speed;
        if (gap < -car.frontLength - car.backLength || closing <= 0.0f)
            continue;
        best = std::min(best, std::max(gap, 0.0f) / closing);
    }
    if (car.speed > 0.0f)
        for (const ItemTrigger* item : road.items) {
            if (item->curLaneIndex != lane || !IsObstacle(item->itemType))
                continue;
            const float gap = item->posZ() - 0.5f * item->length - front;
            if (gap >= 0.0f)
                best = std::min(best, gap / car.speed);
        }
    return best;
}

int RaceAutopilot::PickupsAhead(const Road& road, int lane)
{
    const float z = road.car.posZ();
    return int(std::count_if(road.items.begin(), road.items.end(), [&](const ItemTrigger* item) {
        const float ahead = item->posZ() - z;
        return item->curLaneIndex == lane && IsPickup(item->itemType) && ahead > 0.0f && ahead < PICKUP_VIEW;
    }));
}

bool RaceAutopilot::MaySwipe(const Road& road) const
{
    // One lane change at a time, on the ground, and never while the car still has one queued.
    return road.car.carState() == CarState::Normal && !road.car.HasQueuedOperation() &&
           road.now - _lastSwipe > road.tuning.turnTime + 0.1f;
}

std::optional<RaceAction> RaceAutopilot::Decide(const Road& road)
{
    if (!MaySwipe(road))
        return std::nullopt;
    const PlayerCarController& car = road.car;
    const int lane = car.curLaneIndex();
    const int lanes = int(road.tuning.lanes.size());
    const float z = car.posZ();
    const bool threatened = TimeToHit(road, lane) < HIT_LOOKAHEAD;
    // A ramp ahead in this lane throws the car over what is behind it: keep to it.
    if (road.registry.GetFrontSlope(&road.car))
        return std::nullopt;

    const int here = PickupsAhead(road, lane);
    int bestDir = 0;
    float bestScore = -CLEAR;
    for (int dir : {-1, 1}) {
        const int target = lane + dir;
        if (target < 0 || target >= lanes || !road.registry.CanTurnLaneAvailableOnPos(target, z, road.tuning.turnTime))
            continue;
        const float hit = TimeToHit(road, target);
        if (hit < HIT_LOOKAHEAD + road.tuning.turnTime)
            continue;
        const int pickups = PickupsAhead(road, target);
        if (!threatened && pickups <= here)
            continue;
        // More pickups first, then more room ahead; the left lane wins a tie.
        const float score = float(pickups) * 1000.0f + std::min(hit, 100.0f);
        if (score > bestScore) {
            bestScore = score;
            bestDir = dir;
        }
    }
    std::optional<RaceAction> action;
    if (bestDir != 0)
        action = bestDir < 0 ? RaceAction::Left : RaceAction::Right;
    else if (threatened)
        action = RaceAction::Up;
    if (action)
        _lastSwipe = road.now;
    return action;
}
