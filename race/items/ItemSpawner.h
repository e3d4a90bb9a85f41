#pragma once
// Lays the track items of the level's item rule along the road ahead of the player, from one pool per
// item kind, and takes them back when they fall behind; reports the checkpoint positions and puts up
// the finish flag and, on a level timed by segments, a stage flag at the end of each segment.
// Positions are course z values local to the spawner's transform.

#include "race/items/ItemSpawnRule.h"
#include "race/items/ItemTrigger.h"

#include "core/foundation/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class ItemSpawner : public engine::Component
{
public:
    static constexpr float PARK_Z = -666.0f; // where a free item waits, far behind the road
    static constexpr float FLAG_X = -9.0f;
    static constexpr float STAGE_FLAG_SHIFT = 8.0f;
    static constexpr const char* DEST_PREFAB = "Dest";
    static constexpr const char* STAGE_DEST_PREFAB = "StageDest";

    // When set and answering true, neither the rule nor PreSpawn places anything.
    std::function<bool(ItemSpawner&)> checkCanSpawn;
    // A checkpoint's course position (without `offset`), raised during the pre-spawn.
    engine::Event<float> onSpawnCheckPoint;
    float offset = 0.0f; // z of the start of the course; rule positions are relative to it
    // The rule in use: one given before Init (a tool, a test), else the level's itemSpawnRule.
    std::shared_ptr<ItemSpawnRule> spawnRule;

    // Resolves and checks the rule, then builds a pool for each kind it names. A rule that cannot be
    // used is logged and leaves the spawner without one; a kind whose template fails gets no pool.
    engine::Routine Init();
    // The finish flags (by the level's mode) and the first placement pass, unless the gate blocks.
    void PreSpawn(float distance);
    // One placement pass: `isUpdata` is false for the pre-spawn pass, true for the per-frame ones.
    void CheckForSpawn(bool isUpdata);
    ItemTrigger* SpawnItem(const ItemSpawnInfo& spawnInfo, float posZ);
    // An item of the kind in the lane (see ItemSpawnInfo::lane) at course z `posZ`; null, with a log
    // line, for a kind that has no pool.
    ItemTrigger* SpawnItem(ItemType itemType, int laneIndex, float posZ, float offsetX, float offsetY, float offsetZ);
    // Back to its pool and out of the registry.
    void Despawn(ItemTrigger* itemTrigger);
    engine::Routine SpawnDestFalg(float posZ);

    bool HasPool(ItemType itemType) const { return _trackPools.count(itemType) != 0; }
    // Items on the road and items made, over every pool.
    int liveItems() const;
    int pooledItems() const;

protected:
    void Update() override;

private:
    std::string ResolveRule();
    ItemTrigger* CreateItem(ItemType itemType);
    // The player's z in the spawner's own frame, where the rule positions are; false without a player.
    bool PlayerCourseZ(float& z) const;

    std::vector<float> _spawnDistance; // random-placement cursors, one per rule entry
    std::map<ItemType, std::unique_ptr<ObjectPool<ItemTrigger>>> _trackPools;
    std::vector<int> _fixedSpawnIndex; // fixed positions placed, one per rule entry
    std::vector<ItemSpawnInfo> _infos; // the rule's entries, fixed positions ascending
};
