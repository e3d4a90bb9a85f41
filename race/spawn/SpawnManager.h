#pragma once
// The registry of what is live on the road: the cars of the player's direction, the oncoming cars,
// the racers and the track items. It answers the cars' and spawners' questions about them (the car
// ahead in a lane, the car a lane change overtakes, the ramp ahead, whether a lane is free at a z)
// and numbers the racers' places each frame.
//
// The lists keep the order in which things were added; the queries read a separate order by z
// (equal z: the earlier added first), rebuilt when the cars may have moved (a new frame or fixed
// step) and kept up to date as cars and items come and go, so each query looks only at the few
// entries near the z it asks about.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class CarController;
class ItemTrigger;

class SpawnManager : public engine::Component
{
public:
    static engine::Ref<SpawnManager> instance;

    // A car of the player's direction (traffic, special cars, rivals); a rival also joins the racers.
    void AddCar(CarController* car);
    // The racers keep the car.
    void RemoveCar(CarController* car);
    void AddOppositeCar(CarController* car);
    void RemoveOppositeCar(CarController* car);
    // Appends the player car to the racers.
    void AddPlayerCar();
    void AddItem(ItemTrigger* item);
    void RemoveItem(ItemTrigger* item);

    // The first car in `car`'s lane whose rear is ahead of its front by more than 0 and less than
    // `nearestDistacne`, ambulances and rivals aside.
    CarController* GetFrontCar(CarController* car);
    // The window ahead in which a lane change counts as an overtake; it widens with the player's speed.
    float overtakeDistance() const;
    // The car a lane change of `car` is about to overtake, and whether that would be perfect.
    CarController* GetWillOvertakeCar(CarController* car, bool& isPerfect);
    // The car `car` has just passed in its new lane (the rearmost that qualifies), and whether perfectly.
    CarController* GetOvertakeCar(CarController* car, bool& isPerfect);
    // The first ramp in `car`'s lane ahead by more than 0 and less than `nearestSlopeDistacne`.
    ItemTrigger* GetFrontSlope(CarController* car);
    // May a car be placed in this lane at this z: no car within `carSpawnMinDistacne`, no item within
    // that (a ramp: within `nearestSlopeDistacne`); oncoming cars and the lane index are not checked.
    bool IsLaneAvailableOnPos(int laneIndex, float posZ);
    // May an oncoming car be placed in this oncoming lane at this z: a lane of the tuning's
    // oppositeLanes, no oncoming car in it within `carSpawnMinDistacne`.
    bool IsOppositeLaneAvailableOnPos(int laneIndex, float posZ) const;
    // May a car move into this lane during `moveTime`: a lane of the road, no car near enough that
    // its travel during the move reaches `posZ`.
    bool CanTurnLaneAvailableOnPos(int laneIndex, float posZ, float moveTime);
    // As above without travel, and no ramp within `nearestSlopeDistacne`.
    bool CanTurnLaneAvailableOnPos(int laneIndex, float posZ);

    // What is live, in the order it was added: the cars of the player's direction, then the oncoming
    // cars; and the items. Appended to `out`, for tools that read the whole road.
    void CollectCars(std::vector<CarController*>& out) const;
    void CollectItems(std::vector<ItemTrigger*>& out) const;

    // The racers, in place order (first place first) after each frame.
    const std::vector<engine::Ref<CarController>>& raceCarControllers() const { return _raceCarControllers; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct CarSlot
    {
        engine::Ref<CarController> car;
        std::uint64_t seq;
        bool skipAhead = false; // an ambulance or a rival: never the car ahead
        bool isRival = false;
    };
    struct ItemSlot
    {
        engine::Ref<ItemTrigger> item;
        std::uint64_t seq;
        bool isSlope;
    };
    struct CarEntry
    {
        float z;
        std::uint64_t seq;
        CarController* car;
        bool skipAhead; // an ambulance or a rival: never the car ahead
        bool isRival;
    };
    struct ItemEntry
    {
        float z;
        std::uint64_t seq;
        ItemTrigger* item;
        bool isSlope;
    };
    // What the order was built for: a frame and a fixed step; positions move only between them.
    struct OrderStamp
    {
        std::uint64_t frame = 0;
        std::int64_t fixedTimeNs = -1;
        bool operator==(const OrderStamp&) const = default;
    };

    void Order();
    static OrderStamp Now();
    static CarSlot MakeSlot(CarController* car, std::uint64_t seq);
    static CarEntry MakeEntry(const CarSlot& slot);
    // Index of the first entry whose z is at or above `z`.
    template <class Entry> static std::size_t From(const std::vector<Entry>& order, float z);

    std::vector<CarSlot> _activeCars;
    std::vector<CarSlot> _activeOppositeCars;
    std::vector<engine::Ref<CarController>> _raceCarControllers;
    std::vector<ItemSlot> _activeItems;
    std::uint64_t _nextSeq = 0;

    std::vector<CarEntry> _carOrder;
    std::vector<ItemEntry> _itemOrder;
    std::vector<ItemEntry> _slopeOrder;
    float _minBack = 0.0f, _maxBack = 0.0f, _maxFront = 0.0f;
    float _minHalfSlope = 0.0f, _maxHalfSlope = 0.0f;
    OrderStamp _orderedAt;
    bool _orderValid = false;
};
