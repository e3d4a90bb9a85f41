#include "devtools/RaceAutopilot.h"

#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/items/ItemTrigger.h"
#include "race/spawn/SpawnManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/GlobalConfig.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool IsObstacle(ItemType type)
{
    return type == ItemType::Oil || type == ItemType::Barrier || type == ItemType::Boxs;
}

bool IsPickup(ItemType type)
{
    return type != ItemType::Slope && type != ItemType::CheckPoint && !IsObstacle(type);
}

bool Signals(const engine::Ref<engine::SceneObject>& blinker)
{
    const engine::SceneObject* object = blinker.get();
    return object && object->activeSelf();
}

// Whether another car is in a lane or about to move into it: its body reaches into the lane, or a
// blinker points at it.
bool Takes(const CarController& other, float laneX, float laneSpacing)
{
    const float x = other.transform().position().x;
    auto reaches = [&](float at) { return std::fabs(at - laneX) < RaceAutopilot::LANE_REACH; };
    return reaches(x) || (Signals(other.changeLeftLaneEffect) && reaches(x - laneSpacing)) ||
           (Signals(other.changeRightLaneEffect) && reaches(x + laneSpacing));
}

} // namespace

RaceAutopilot::LaneView RaceAutopilot::Look(const Road& road, int lane)
{
    const PlayerCarController& car = road.car;
    const float turn = road.tuning.turnTime;
    const float window = road.registry.overtakeDistance();
    const auto& lanes = road.tuning.lanes;
    const float laneX = lanes[std::size_t(lane)].position;
    const float spacing = lanes.size() > 1 ? std::fabs(lanes[1].position - lanes[0].position) : 0.0f;
    const float front = car.posZ() + car.frontLength;
    const float rear = car.posZ() - car.backLength;
    LaneView view;
    for (const CarController* other : road.cars) {
        if (other == &car || !other->enabled() || !Takes(*other, laneX, spacing))
            continue;
        const float otherFront = other->posZ() + other->frontLength;
        const float otherRear = other->posZ() - other->backLength;
        const float closing = other->isOppsite ? car.speed + other->speed : car.speed - other->speed;
        if (otherRear >= front) {
            const float hit = closing > 0.0f ? (otherRear - front) / closing : CLEAR;
            if (hit < view.hitTime) {
                view.hitTime = hit;
                view.gap = otherRear - front;
                view.big = other->isBig;
            }
        } else if (otherFront > rear && closing <= 0.0f) {
            // Alongside and not falling back: this lane is shut, and in the car's own lane a touch
            // is under way.
            view.hitTime = 0.0f;
            view.gap = 0.0f;
            view.big = view.big || other->isBig;
            view.rearClear = false;
        } else {
            // Level or behind: a lane change must reach this lane only once the other car is behind,
            // and counts as an overtake when it is still within the window as the change ends.
            const float behind = rear - otherFront;
            const float margin = CUT_IN_MARGIN + (other->isBig ? TRUCK_MARGIN : 0.0f);
            if (behind + closing * (SWIPE_LAG + ENTRY_PART * turn) < margin)
                view.rearClear = false;
            else if (other->overtakable && !dynamic_cast<const RaceCarController*>(other) &&
                     behind + closing * (SWIPE_LAG + turn) < window)
                view.passed = true;
        }
    }
    for (const ItemTrigger* item : road.items) {
        if (item->curLaneIndex != lane)
            continue;
        const float gap = item->posZ() - 0.5f * item->length - front;
        if (gap < 0.0f)
            continue;
        if (item->itemType == ItemType::Slope) {
            view.rampGap = std::min(view.rampGap, gap);
        } else if (IsObstacle(item->itemType)) {
            const float hit = car.speed > 0.0f ? gap / car.speed : CLEAR;
            if (hit < view.hitTime) {
                view.hitTime = hit;
                view.gap = gap;
                view.big = false;
            }
        } else if (IsPickup(item->itemType) && gap < PICKUP_VIEW) {
            ++view.pickups;
        }
    }
    return view;
}

int RaceAutopilot::CheckpointLane(const Road& road)
{
    const float front = road.car.posZ() + road.car.frontLength;
    float nearest = CHECKPOINT_VIEW;
    int lane = -1;
    for (const ItemTrigger* item : road.items) {
        const float gap = item->posZ() - front;
        if (item->itemType == ItemType::CheckPoint && item->curLaneIndex >= 0 && gap > 0.0f && gap < nearest) {
            nearest = gap;
            lane = item->curLaneIndex;
        }
    }
    return lane;
}

float RaceAutopilot::MustDodgeTime(const Road& road, const LaneView& lane)
{
    // Half a lane change takes the car clear of a car ahead; a truck is wider.
    return SWIPE_LAG + SAFETY + road.tuning.turnTime * (lane.big ? 1.0f : 0.5f);
}

bool RaceAutopilot::MaySwipe(const Road& road) const
{
    // One lane change at a time, on the ground, and never while the car still has one queued.
    return road.car.carState() == CarState::Normal && !road.car.HasQueuedOperation() &&
           road.now - _lastSwipe > SWIPE_LAG + road.tuning.turnTime;
}

bool RaceAutopilot::InLesson()
{
    return PlayerPrefsTools::IsFirstTutorial() && !PlayerPrefsTools::IsCompleteGuide() &&
           !TutorialPlayDialog::Instance()->isCanFreeTurn;
}

std::optional<RaceAction> RaceAutopilot::LessonSwipe()
{
    const TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    if (tutorial->turnDirection == 0.0f)
        return std::nullopt;
    switch (tutorial->tutorialState) {
    case TutorialState::stageTwoCompleteAfter:
        return RaceAction::Left;
    case TutorialState::stageThreeLeftTurnCompleteAfter:
        return RaceAction::Right;
    case TutorialState::stageFourRightTurnCompleteAfter:
        return RaceAction::Up;
    default:
        return std::nullopt;
    }
}

std::optional<RaceAction> RaceAutopilot::Decide(const Road& road)
{
    // In the guided part of the first race only the taught swipes count, and only while asked for.
    if (InLesson())
        return LessonSwipe();
    if (!MaySwipe(road))
        return std::nullopt;
    const int lane = road.car.curLaneIndex();
    const int lanes = int(road.tuning.lanes.size());
    if (lane < 0 || lane >= lanes)
        return std::nullopt;
    const float turn = road.tuning.turnTime;
    const LaneView here = Look(road, lane);
    // A ramp before what is ahead throws the car over it: keep to it.
    const bool onRamp = here.rampGap < here.gap;
    const bool mustDodge = !onRamp && here.hitTime < MustDodgeTime(road, here);
    // As late as is safe, so that the car ahead is inside the overtake window as the change starts.
    const bool dodge = mustDodge || (!onRamp && here.gap < road.registry.overtakeDistance() &&
                                     here.hitTime < SWIPE_LAG + turn + SAFETY);
    const int checkpoint = CheckpointLane(road);

    // What a lane is worth: nearer a checkpoint first, then a car to overtake, then pickups and ramps.
    auto worth = [&](int l, const LaneView& view) {
        float value = 100.0f * float(view.pickups + (view.rampGap < PICKUP_VIEW ? 1 : 0));
        if (checkpoint >= 0)
            value += 10000.0f * float(lanes - std::abs(checkpoint - l));
        if (view.passed && l != lane)
            value += 1000.0f;
        return value;
    };
    const float hereWorth = worth(lane, here);
    int bestDir = 0;
    float bestScore = -CLEAR;
    for (int dir : {-1, 1}) {
        const int target = lane + dir;
        if (target < 0 || target >= lanes)
            continue;
        const LaneView view = Look(road, target);
        // Room for the change, and for dodging again after it.
        if (!view.rearClear || view.hitTime < SWIPE_LAG + turn + MustDodgeTime(road, view))
            continue;
        const float value = worth(target, view);
        if (!dodge && (onRamp || value <= hereWorth))
            continue;
        // The left lane wins a tie.
        const float score = value + std::min(view.hitTime, 10.0f);
        if (score > bestScore) {
            bestScore = score;
            bestDir = dir;
        }
    }
    std::optional<RaceAction> action;
    if (bestDir != 0)
        action = bestDir < 0 ? RaceAction::Left : RaceAction::Right;
    else if (mustDodge)
        action = RaceAction::Up;
    if (action)
        _lastSwipe = road.now;
    return action;
}
