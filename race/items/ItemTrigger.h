#pragma once
// The base of every track item: taken from the item spawner's pool and placed in a lane, it reacts
// when a car drives into its trigger volume while the race is playing, and goes back to the spawner
// once the player has left it behind.

#include "core/config/ItemType.h"
#include "core/foundation/IPoolable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

class CarController;
class GlobalConfig;
class ItemSpawner;
class PlayerCarController;

class ItemTrigger : public engine::Component, public IPoolable
{
public:
    // Cars entering in one placing that the list of entered ones has room for from the start (a
    // coin on a busy road sees a few dozen).
    static constexpr std::size_t CONTACT_ROOM = 64;

    float length = 4.0f;                 // along the road; ramp and item checks measure from z - length / 2
    int curLaneIndex = 0;                // set by the spawner; negative for an item at x 0
    bool effFollow = false;              // the pickup effect follows the item
    ItemType itemType = ItemType::Slope; // set by the spawner
    engine::Ref<ItemSpawner> spawner;    // set by the spawner; empty for the coins of a group

    void Fields(engine::Archive& a) override;

    int poolIndex() const override { return _poolIndex; }
    void SetPoolIndex(int index) override { _poolIndex = index; }

    float posZ() const;
    // The race manager's tuning; null outside a race.
    const GlobalConfig* globalConfig() const;
    // How far behind the player the item is taken back.
    virtual float despawnDistance() const;
    // Back to the spawner once the player is more than despawnDistance past it.
    void CheckDespawn();

    // A car (or none) drove into the item during play: the player's own car gets the pickup effect,
    // the pickup sound and OnPlayerCarEnter; a rival (tagged "Ghost") and traffic get nothing here.
    virtual void OnCarEnter(CarController* carController);
    virtual void OnPlayerCarEnter(PlayerCarController*) {}
    // Placed on the road by the spawner, its lane and position set.
    virtual void OnSpawned() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Taken by its single use on this placement: a used-up pickup reacts to nobody else.
    bool spent() const { return _spent; }
    void Spend() { _spent = true; }
    // Back to the spawner now, when it has one.
    void DespawnSelf();

    static bool IsPlayerType(const CarController* car);
    static bool IsRival(const CarController* car);

private:
    int _poolIndex = 0;
    bool _spent = false;
    // Cars that have driven in during this placement: each reacts once, whatever its colliders.
    std::vector<std::uint64_t> _entered;
};
