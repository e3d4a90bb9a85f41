/*
 * Keeps the lists of cars and items on the road and answers spatial queries on them: cars ahead,
 * overtakes, slopes and free lanes. The add and remove calls maintain unsorted lists; Order
 * derives copies sorted by z from them when the frame or fixed step has changed, and the queries
 * walk a stretch of those copies and test each entry exactly. Oncoming cars have a list of their
 * own that is scanned in full. Rivals and the player are also held in a race list, from which
 * Update assigns places.
 */
#include "race/spawn/SpawnManager.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemTrigger.h"
#include "race/items/Slope.h"

#include "core/config/GlobalConfig.h"
#include "core/progress/PlayerPrefsTools.h"
#include "tutorial/TutorialPlayDialog.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(SpawnManager);

engine::Ref<SpawnManager> SpawnManager::instance;
static engine::StaticReset s_reset([] { SpawnManager::instance.reset(); });

namespace {

// Null when there is no GameManager or it has no config; each query tests for that and gives a
// fixed answer.
const GlobalConfig* Tuning()
{
    GameManager* race = GameManager::instance.get();
    return race ? race->globalConfig.get() : nullptr;
}

// Widening of a search window beyond the bounds worked out from the lengths, so that rounding can
// never leave out an entry that the exact test would take; every entry in the window is tested.
float Slack(float z)
{
    // The relative part grows with z because the spacing between floats does: at z = 20000 the
    // slack is 1.2.
    return 1.0f + std::fabs(z) * 1e-5f;
}

template <class Slot, class Thing> bool Holds(const std::vector<Slot>& slots, Thing* thing)
{
    return std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.car == thing; });
}

template <class Slot, class Thing> void Erase(std::vector<Slot>& slots, Thing* thing)
{
    std::erase_if(slots, [&](const Slot& s) { return s.car == thing; });
}

} // namespace

void SpawnManager::Awake()
{
    // The newest manager wins and the older one's whole object is destroyed. OnDestroy resets the
    // reference only while it still points to itself, so the old manager's teardown cannot clear
    // the new one.
    if (SpawnManager* old = instance.get(); old && old != this)
        engine::Destroy(&old->gameObject());
    instance = this;
}

void SpawnManager::OnDestroy()
{
    _activeCars.clear();
    _orderValid = false;
    if (instance == this)
        instance.reset();
}

// ---- lists ----

SpawnManager::CarSlot SpawnManager::MakeSlot(CarController* car, std::uint64_t seq)
{
    // The casts are made once here and kept as flags, so the query loops need none. GetFrontCar
    // passes over rivals and ambulances by the first flag, GetOvertakeCar over rivals alone by the
    // second.
    const bool rival = dynamic_cast<RaceCarController*>(car) != nullptr;
    const bool ambulance = dynamic_cast<AmbulanceController*>(car) != nullptr;
    return CarSlot{car, seq, rival || ambulance, rival};
}

SpawnManager::CarEntry SpawnManager::MakeEntry(const CarSlot& slot)
{
    CarController* car = slot.car.get();
    // Only z is a snapshot. If the car moves after the sort, its entry keeps the old z until Order
    // rebuilds, while the queries read lane, lengths and speed from the car itself.
    return CarEntry{car->posZ(), slot.seq, car, slot.skipAhead, slot.isRival};
}

void SpawnManager::AddCar(CarController* car)
{
    if (!car || Holds(_activeCars, car))
        return;
    _activeCars.push_back(MakeSlot(car, _nextSeq++));
    // RemoveCar does not touch the race list, so a rival that returns to the road may already be
    // in it.
    if (_activeCars.back().isRival &&
        std::find(_raceCarControllers.begin(), _raceCarControllers.end(), car) == _raceCarControllers.end())
        _raceCarControllers.emplace_back(car);
    if (!_orderValid)
        return;
    // The order stays current: the new car goes after every car at or below its z.
    const CarEntry entry = MakeEntry(_activeCars.back());
    // The new car has the highest seq, so placing it after equal z gives the same order as the
    // full sort in Order.
    auto at = std::upper_bound(_carOrder.begin(), _carOrder.end(), entry.z,
                               [](float z, const CarEntry& e) { return z < e.z; });
    _carOrder.insert(at, entry);
    // These bounds size the search windows and may only widen here: one too narrow would make a
    // query miss a car, one too wide costs a few extra tests.
    _minBack = std::min(_minBack, car->backLength);
    _maxBack = std::max(_maxBack, car->backLength);
    _maxFront = std::max(_maxFront, car->frontLength);
}

void SpawnManager::RemoveCar(CarController* car)
{
    // Erasing keeps the other entries sorted, so the order stays valid. The length bounds are left
    // as they are until the next rebuild.
    Erase(_activeCars, car);
    std::erase_if(_carOrder, [&](const CarEntry& e) { return e.car == car; });
}

void SpawnManager::CollectCars(std::vector<CarController*>& out) const
{
    // Appends without clearing `out`, oncoming cars last. The result is a separate list, so adding
    // or removing cars while walking it does not disturb the walk.
    for (const auto* list : {&_activeCars, &_activeOppositeCars})
        for (const CarSlot& slot : *list)
            if (CarController* car = slot.car.get())
                out.push_back(car);
}

void SpawnManager::CollectItems(std::vector<ItemTrigger*>& out) const
{
    for (const ItemSlot& slot : _activeItems)
        if (ItemTrigger* item = slot.item.get())
            out.push_back(item);
}

void SpawnManager::AddOppositeCar(CarController* car)
{
    // No entry goes into the z order here, so the front, overtake and same-direction lane queries
    // do not see a car through this call.
    if (car && !Holds(_activeOppositeCars, car))
        _activeOppositeCars.push_back(MakeSlot(car, _nextSeq++));
}

void SpawnManager::RemoveOppositeCar(CarController* car)
{
    Erase(_activeOppositeCars, car);
}

// Enters the player for ranking only; this call does not put it among the active cars that the
// queries search.
void SpawnManager::AddPlayerCar()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (player &&
        std::find(_raceCarControllers.begin(), _raceCarControllers.end(), player) == _raceCarControllers.end())
        _raceCarControllers.emplace_back(player);
}

void SpawnManager::AddItem(ItemTrigger* item)
{
    if (!item ||
        std::any_of(_activeItems.begin(), _activeItems.end(), [&](const ItemSlot& s) { return s.item == item; }))
        return;
    const bool isSlope = dynamic_cast<Slope*>(item) != nullptr;
    _activeItems.push_back(ItemSlot{item, _nextSeq++, isSlope});
    if (!_orderValid)
        return;
    const ItemEntry entry{item->posZ(), _activeItems.back().seq, item, isSlope};
    auto insert = [&](std::vector<ItemEntry>& order) {
        auto at =
            std::upper_bound(order.begin(), order.end(), entry.z, [](float z, const ItemEntry& e) { return z < e.z; });
        order.insert(at, entry);
    };
    insert(_itemOrder);
    // A slope is kept in both orders: IsLaneAvailableOnPos walks all items, while GetFrontSlope
    // and the lane-change test walk slopes alone.
    if (isSlope) {
        insert(_slopeOrder);
        _minHalfSlope = std::min(_minHalfSlope, item->length * 0.5f);
        _maxHalfSlope = std::max(_maxHalfSlope, item->length * 0.5f);
    }
}

void SpawnManager::RemoveItem(ItemTrigger* item)
{
    std::erase_if(_activeItems, [&](const ItemSlot& s) { return s.item == item; });
    std::erase_if(_itemOrder, [&](const ItemEntry& e) { return e.item == item; });
    std::erase_if(_slopeOrder, [&](const ItemEntry& e) { return e.item == item; });
}

// ---- the order by z ----

SpawnManager::OrderStamp SpawnManager::Now()
{
    const engine::TimeState& time = engine::Runtime::Current().time();
    // Several fixed steps can fall within one frame, so the fixed time is part of the stamp and a
    // new step also makes the order stale.
    return OrderStamp{time.frameCount, time.fixedTimeNs};
}

void SpawnManager::Order()
{
    const OrderStamp now = Now();
    if (_orderValid && now == _orderedAt)
        return;
    // Destroyed cars and items must go first, since the loops below dereference each remaining
    // slot without a test.
    std::erase_if(_activeCars, [](const CarSlot& s) { return !s.car; });
    std::erase_if(_activeItems, [](const ItemSlot& s) { return !s.item; });

    // The seq breaks ties, so entries at the same z come in the order they were added, although
    // std::sort is not stable.
    auto byZ = [](const auto& a, const auto& b) { return a.z != b.z ? a.z < b.z : a.seq < b.seq; };
    _carOrder.clear();
    _minBack = _maxBack = _maxFront = 0.0f;
    for (const CarSlot& slot : _activeCars) {
        _carOrder.push_back(MakeEntry(slot));
        const CarController& car = *slot.car;
        // The first car seeds the bounds. A minimum starting from 0 would stay there and start the
        // windows earlier than needed.
        if (_carOrder.size() == 1) {
            _minBack = _maxBack = car.backLength;
            _maxFront = car.frontLength;
        } else {
            _minBack = std::min(_minBack, car.backLength);
            _maxBack = std::max(_maxBack, car.backLength);
            _maxFront = std::max(_maxFront, car.frontLength);
        }
    }
    std::sort(_carOrder.begin(), _carOrder.end(), byZ);

    _itemOrder.clear();
    _slopeOrder.clear();
    _minHalfSlope = _maxHalfSlope = 0.0f;
    for (const ItemSlot& slot : _activeItems) {
        ItemTrigger* item = slot.item.get();
        const ItemEntry entry{item->posZ(), slot.seq, item, slot.isSlope};
        _itemOrder.push_back(entry);
        if (slot.isSlope) {
            const float half = item->length * 0.5f;
            _minHalfSlope = _slopeOrder.empty() ? half : std::min(_minHalfSlope, half);
            _maxHalfSlope = _slopeOrder.empty() ? half : std::max(_maxHalfSlope, half);
            _slopeOrder.push_back(entry);
        }
    }
    std::sort(_itemOrder.begin(), _itemOrder.end(), byZ);
    std::sort(_slopeOrder.begin(), _slopeOrder.end(), byZ);
    _orderedAt = now;
    _orderValid = true;
}

template <class Entry> std::size_t SpawnManager::From(const std::vector<Entry>& order, float z)
{
    // Finds the first entry at or above z; when there is none the result is the size, and the
    // callers' loops do not run.
    auto at = std::lower_bound(order.begin(), order.end(), z, [](const Entry& e, float value) { return e.z < value; });
    return std::size_t(at - order.begin());
}

// ---- queries ----

CarController* SpawnManager::GetFrontCar(CarController* car)
{
    const GlobalConfig* tuning = Tuning();
    if (!car || !tuning)
        return nullptr;
    Order();
    const float front = car->posZ() + car->frontLength;
    const float nearest = tuning->nearestDistacne;
    const int lane = car->curLaneIndex();
    // A car's rear is z - backLength and has to lie within `nearest` ahead of the front. With
    // front 100, nearest 20 and back lengths from 2 to 5, z can only be between 102 and 125; the
    // slack adds about 1 at each end.
    const float last = front + nearest + _maxBack + Slack(front);
    for (std::size_t i = From(_carOrder, front + _minBack - Slack(front)); i < _carOrder.size(); ++i) {
        const CarEntry& e = _carOrder[i];
        if (e.z > last)
            break;
        CarController* other = e.car;
        if (other == car || e.skipAhead || other->curLaneIndex() != lane)
            continue;
        const float gap = (e.z - other->backLength) - front;
        // A car that overlaps the front is passed over: at z 104 with back length 5 its rear is at
        // 99, a gap of -1 from a front at 100.
        if (gap > 0.0f && gap < nearest)
            return other;
    }
    return nullptr;
}

float SpawnManager::overtakeDistance() const
{
    const GlobalConfig* tuning = Tuning();
    if (!tuning)
        return 0.0f;
    PlayerCarController* player = PlayerCarController::instance.get();
    const float speed = player ? player->speed : 0.0f;
    // The clamp keeps a low speed from shrinking the base distance. With base 5, threshold 30 and
    // rate 0.1, speed 50 gives 5 + 20 * 0.1 = 7, and speed 20 gives 5. The player's speed is used
    // whichever car the query is about.
    return tuning->dynamicOvertakeDistance +
           std::clamp(speed - tuning->dynamicOvertakeSpeed, 0.0f, 1000.0f) * tuning->dynamicOvertakeDistanceRate;
}

CarController* SpawnManager::GetWillOvertakeCar(CarController* car, bool& isPerfect)
{
    isPerfect = false;
    const GlobalConfig* tuning = Tuning();
    if (!car || !tuning)
        return nullptr;
    Order();
    const float distance = overtakeDistance();
    const float front = car->posZ() + car->frontLength;
    const int lane = car->curLaneIndex();
    const float last = front + distance + _maxBack + Slack(front);
    for (std::size_t i = From(_carOrder, front + _minBack - Slack(front)); i < _carOrder.size(); ++i) {
        const CarEntry& e = _carOrder[i];
        if (e.z > last)
            break;
        CarController* other = e.car;
        // The skipAhead flag is not consulted, so unlike in GetFrontCar a rival or ambulance
        // counts here if it is enabled and overtakable.
        if (!other->enabled() || other == car || other->curLaneIndex() != lane || !other->overtakable)
            continue;
        const float gap = (e.z - other->backLength) - front;
        if (gap > 0.0f && gap < distance) {
            isPerfect = gap < tuning->perfectOvertakeDistance;
            return other;
        }
    }
    return nullptr;
}

CarController* SpawnManager::GetOvertakeCar(CarController* car, bool& isPerfect)
{
    isPerfect = false;
    const GlobalConfig* tuning = Tuning();
    if (!car || !tuning)
        return nullptr;
    Order();
    // The first race's overtake lesson counts any lane change with a car on the road.
    if (PlayerPrefsTools::IsFirstTutorial() && !TutorialPlayDialog::Instance()->isCompleteOvertake) {
        if (_carOrder.empty())
            return nullptr;
        // Lane and distance are not tested in the lesson: the entry with the lowest z is returned
        // and reported as perfect.
        isPerfect = true;
        return _carOrder.front().car;
    }
    const float distance = overtakeDistance();
    const float z = car->posZ();
    const float rear = z - car->backLength;
    const int lane = car->curLaneIndex();
    // The other car's front, z + frontLength, must be less than `distance` behind this car's rear.
    // With rear 100, distance 10 and a longest front of 3, no z below 87 can qualify, and the
    // slack moves the start to about 86.
    for (std::size_t i = From(_carOrder, rear - _maxFront - distance - Slack(rear)); i < _carOrder.size(); ++i) {
        const CarEntry& e = _carOrder[i];
        if (!(e.z < z))
            break;
        CarController* other = e.car;
        if (e.isRival || other == car || other->curLaneIndex() != lane || !other->enabled() || !other->overtakable)
            continue;
        const float gap = rear - (e.z + other->frontLength);
        // The gap has no lower limit, because the loop already ends at this car's own z. A car
        // still partly alongside passes: with rear 100, z 99 and front length 3 the gap is -2.
        if (gap < distance) {
            isPerfect = gap < tuning->perfectOvertakeDistance;
            return other;
        }
    }
    return nullptr;
}

ItemTrigger* SpawnManager::GetFrontSlope(CarController* car)
{
    const GlobalConfig* tuning = Tuning();
    if (!car || !tuning)
        return nullptr;
    Order();
    const float front = car->posZ() + car->frontLength;
    const float nearest = tuning->nearestSlopeDistacne;
    const int lane = car->curLaneIndex();
    // A slope's z is its middle, so half its length takes the part that backLength has for cars.
    const float last = front + nearest + _maxHalfSlope + Slack(front);
    for (std::size_t i = From(_slopeOrder, front + _minHalfSlope - Slack(front)); i < _slopeOrder.size(); ++i) {
        const ItemEntry& e = _slopeOrder[i];
        if (e.z > last)
            break;
        if (e.item->curLaneIndex != lane)
            continue;
        const float gap = (e.z - e.item->length / 2.0f) - front;
        if (gap > 0.0f && gap < nearest)
            return e.item;
    }
    return nullptr;
}

bool SpawnManager::IsLaneAvailableOnPos(int laneIndex, float posZ)
{
    const GlobalConfig* tuning = Tuning();
    // Without tuning a lane counts as free here, whereas the oncoming and lane-change tests answer
    // false.
    if (!tuning)
        return true;
    Order();
    const float d = tuning->carSpawnMinDistacne;
    for (std::size_t i = From(_carOrder, posZ - d - Slack(posZ)); i < _carOrder.size(); ++i) {
        const CarEntry& e = _carOrder[i];
        if (e.z > posZ + d + Slack(posZ))
            break;
        // Both comparisons are strict, so a car exactly d away does not block: with d 10 and a car
        // at 50, z 40 and 60 are free and 41 is not.
        if (e.car->curLaneIndex() == laneIndex && e.z - d < posZ && posZ < e.z + d)
            return false;
    }
    // Slopes and other items share this order but keep different distances, so the window takes
    // the larger and each item is then tested with its own.
    const float widest = std::max(d, tuning->nearestSlopeDistacne);
    for (std::size_t i = From(_itemOrder, posZ - widest - Slack(posZ)); i < _itemOrder.size(); ++i) {
        const ItemEntry& e = _itemOrder[i];
        if (e.z > posZ + widest + Slack(posZ))
            break;
        const float itemD = e.isSlope ? tuning->nearestSlopeDistacne : d;
        if (e.item->curLaneIndex == laneIndex && e.z - itemD < posZ && posZ < e.z + itemD)
            return false;
    }
    return true;
}

bool SpawnManager::IsOppositeLaneAvailableOnPos(int laneIndex, float posZ) const
{
    const GlobalConfig* tuning = Tuning();
    if (!tuning || laneIndex < 0 || laneIndex >= int(tuning->oppositeLanes.size()))
        return false;
    // Order does not prune the oncoming list, so each reference is tested before use. The
    // positions are read live, not from a snapshot.
    return std::none_of(_activeOppositeCars.begin(), _activeOppositeCars.end(), [&](const CarSlot& slot) {
        const CarController* car = slot.car.get();
        return car && car->curLaneIndex() == laneIndex && std::fabs(car->posZ() - posZ) < tuning->carSpawnMinDistacne;
    });
}

bool SpawnManager::CanTurnLaneAvailableOnPos(int laneIndex, float posZ, float moveTime)
{
    const GlobalConfig* tuning = Tuning();
    if (!tuning || laneIndex < 0 || laneIndex >= int(tuning->lanes.size()))
        return false;
    Order();
    const float d = tuning->carSpawnMinDistacne;
    // A car's travel during the move widens its zone ahead only, so every car up to the z at which
    // its rear margin passes posZ is looked at.
    for (const CarEntry& e : _carOrder) {
        if (e.z > posZ + d + Slack(posZ))
            break;
        // With d 10, speed 40 and a move of 1 second, a car at z 50 blocks everything between 40
        // and 100. Slopes are not considered in this overload.
        if (e.car->curLaneIndex() == laneIndex && e.z - d < posZ && posZ < e.z + d + e.car->speed * moveTime)
            return false;
    }
    return true;
}

bool SpawnManager::CanTurnLaneAvailableOnPos(int laneIndex, float posZ)
{
    const GlobalConfig* tuning = Tuning();
    if (!tuning || laneIndex < 0 || laneIndex >= int(tuning->lanes.size()))
        return false;
    Order();
    const float d = tuning->carSpawnMinDistacne;
    for (std::size_t i = From(_carOrder, posZ - d - Slack(posZ)); i < _carOrder.size(); ++i) {
        const CarEntry& e = _carOrder[i];
        if (e.z > posZ + d + Slack(posZ))
            break;
        if (e.car->curLaneIndex() == laneIndex && e.z - d < posZ && posZ < e.z + d)
            return false;
    }
    // Of the items only slopes block a lane change; IsLaneAvailableOnPos counts the others as
    // well.
    const float ds = tuning->nearestSlopeDistacne;
    for (std::size_t i = From(_slopeOrder, posZ - ds - Slack(posZ)); i < _slopeOrder.size(); ++i) {
        const ItemEntry& e = _slopeOrder[i];
        if (e.z > posZ + ds + Slack(posZ))
            break;
        if (e.item->curLaneIndex == laneIndex && e.z - ds < posZ && posZ < e.z + ds)
            return false;
    }
    return true;
}

// ---- placing ----

void SpawnManager::Update()
{
    // Dead references have to go before the sort, whose comparison dereferences both sides.
    std::erase_if(_raceCarControllers, [](const engine::Ref<CarController>& car) { return !car; });
    // Highest z comes first, so the leader gets place 1. The sort is stable and works on the
    // previous frame's order, so cars that are level keep their places instead of swapping.
    if (_raceCarControllers.size() > 1)
        std::stable_sort(_raceCarControllers.begin(), _raceCarControllers.end(),
                         [](const auto& a, const auto& b) { return a->posZ() > b->posZ(); });
    for (std::size_t i = 0; i < _raceCarControllers.size(); ++i)
        _raceCarControllers[i]->place = int(i) + 1;
}
