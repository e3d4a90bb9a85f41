/*
 * Places a level's items ahead of the player and recycles them. Init copies the rule's entries,
 * starts a cursor and a fixed index for each, and builds the pools; it has to come first, because
 * the placement passes read all of these. PreSpawn puts up the flags and runs the first pass, and
 * Update repeats the pass while the race is playing. A pass decides what has come within the
 * horizon, SpawnItem takes an item from its pool, sets it up and registers it, and the item later
 * comes back through Despawn.
 */
#include "race/items/ItemSpawner.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GlobalConfig.h"
#include "core/foundation/RandomHelper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ItemSpawner);

namespace {

std::string KindName(ItemType itemType)
{
    return std::string(engine::EnumName(itemType));
}

} // namespace

// ---- set-up ----

engine::Routine ItemSpawner::Init()
{
    // Running Init again restarts the entries from the beginning, while pools already built are
    // kept and reused.
    _infos.clear();
    _spawnDistance.clear();
    _fixedSpawnIndex.clear();
    if (std::string problem = ResolveRule(); !problem.empty()) {
        engine::Log::Error("The items cannot be laid: " + problem);
        // With no rule the placement passes return at once, so the race goes on without items.
        spawnRule.reset();
        co_return;
    }
    if (!spawnRule)
        co_return;
    _infos = spawnRule->propSpawnInfos;
    // A rule handed over in code has not been through Fields, which does the sorting, and
    // CheckForSpawn relies on ascending positions.
    for (ItemSpawnInfo& info : _infos)
        std::sort(info.fixedDistances.begin(), info.fixedDistances.end());
    _spawnDistance.assign(_infos.size(), 0.0f);
    _fixedSpawnIndex.assign(_infos.size(), 0);

    // The loop below suspends at each co_await. Iterating over a local copy keeps it valid if
    // _infos is refilled in the meantime.
    const std::vector<ItemSpawnInfo> infos = _infos;
    for (const ItemSpawnInfo& info : infos) {
        const ItemType kind = info.propType;
        // Entries of the same kind share one pool, so the template is loaded once.
        if (_trackPools.count(kind))
            continue;
        const std::string key = KindName(kind);
        engine::Ref<engine::SceneObject> model = co_await engine::Assets::InstantiateAsync(key);
        // A missing template costs only its own kind. SpawnItem later returns null for it, yet the
        // cursors still advance, so its positions are skipped and not retried.
        if (!model) {
            engine::Log::Error("can not find the item template '" + key + "'; no " + key + " items are laid");
            continue;
        }
        if (!model->GetComponent<ItemTrigger>()) {
            engine::Log::Error("the item template '" + key + "' has no item component on its root; no " + key +
                               " items are laid");
            engine::Destroy(model.get());
            continue;
        }
        model->name = key;
        model->SetActive(false); // stays in the scene as the model of the pool
        // The callbacks create an item, ready it when it is acquired and park it when it is freed.
        // They capture this, so the pools must not outlive the spawner.
        _trackPools[kind] = std::make_unique<ObjectPool<ItemTrigger>>(
            ObjectPool<ItemTrigger>::DEFAULT_SIZE, [this, kind](ObjectPool<ItemTrigger>&) { return CreateItem(kind); },
            [](ItemTrigger* item) {
                // A coin taken on its own may have left its object inactive.
                item->gameObject().SetActive(true);
                // Enabling runs ItemTrigger::OnEnable, which forgets the cars and the spent mark
                // of the previous placement.
                item->SetEnabled(true);
            },
            [](ItemTrigger* item) {
                // Disabling comes before parking, so that an item's OnDisable can stop its own
                // movement before the position is set.
                item->SetEnabled(false);
                item->transform().localPosition = engine::Vector3(0.0f, 0.0f, PARK_Z);
            },
            false);
    }
}

// Returns an empty text for a usable rule and also when there is no rule at all, which is why Init
// tests spawnRule separately. A rule already set is only checked; otherwise the level's rule is
// loaded.
std::string ItemSpawner::ResolveRule()
{
    std::string name = "the item rule given to '" + transform().Path() + "'";
    if (!spawnRule) {
        GameManager* race = GameManager::instance.get();
        if (!race || race->level.itemSpawnRule.empty())
            return {};
        const std::string& address = race->level.itemSpawnRule.address;
        name = "the itemSpawnRule '" + address + "'";
        spawnRule = engine::Assets::Load(race->level.itemSpawnRule);
        if (!spawnRule)
            return name + " of level " + std::to_string(race->level.levelIndex) + " could not be loaded";
    }
    if (std::string problem = spawnRule->Problem(); !problem.empty())
        return name + ": " + problem;
    return {};
}

// Makes one item for a pool as a child of the spawner, so that its localPosition is a course
// position. The item starts disabled and parked until it is acquired.
ItemTrigger* ItemSpawner::CreateItem(ItemType itemType)
{
    const std::string key = KindName(itemType);
    engine::SceneObject* copy = engine::Assets::Instantiate(key, &transform());
    ItemTrigger* item = copy ? copy->GetComponent<ItemTrigger>() : nullptr;
    if (!item) {
        // The template was read before; keep the pool whole with a bare item.
        engine::Log::Error("can not make an item from the template '" + key + "'");
        if (copy)
            engine::Destroy(copy);
        copy = engine::SceneObject::Create(key, &transform());
        item = copy->AddComponent<ItemTrigger>();
    }
    copy->SetActive(true);
    item->SetEnabled(false);
    item->itemType = itemType;
    copy->transform().localPosition = engine::Vector3(0.0f, 0.0f, PARK_Z);
    return item;
}

// ---- placement ----

void ItemSpawner::Update()
{
    GameManager* race = GameManager::instance.get();
    if (race && race->gameState() == GameState::Playing)
        CheckForSpawn(true);
}

bool ItemSpawner::PlayerCourseZ(float& z) const
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player)
        return false;
    // Converting from world space keeps the comparison right when the spawner is moved or turned.
    z = transform().InverseTransformPoint(player->transform().position()).z;
    return true;
}

void ItemSpawner::PreSpawn(float distance)
{
    // Blocking here holds back the flags as well; the later per-frame passes ask the gate again
    // for themselves.
    if (checkCanSpawn && checkCanSpawn(*this))
        return;
    if (GameManager* race = GameManager::instance.get()) {
        const LevelModel mode = race->level.model;
        // Other modes get no finish flag. The flag is loaded in a routine, so the placement pass
        // below does not wait for it.
        if (mode == LevelModel::Time || mode == LevelModel::Segment || mode == LevelModel::Race ||
            mode == LevelModel::KeepSpeed)
            StartRoutine(SpawnDestFalg(distance), "SpawnDestFalg");
    }
    if (spawnRule)
        CheckForSpawn(false);
}

// Fixed entries catch up in a loop, while a random entry places at most one item per pass, so a
// long horizon fills over several frames.
void ItemSpawner::CheckForSpawn(bool isUpdata)
{
    if ((checkCanSpawn && checkCanSpawn(*this)) || !spawnRule)
        return;
    GameManager* race = GameManager::instance.get();
    float playerZ = 0.0f;
    if (!race || !race->globalConfig || !PlayerCourseZ(playerZ))
        return;
    // The horizon and the positions are compared where the items are placed: offset included.
    const float horizon = playerZ + race->globalConfig->viewItemDistance;
    for (std::size_t i = 0; i < _infos.size(); ++i) {
        const ItemSpawnInfo& info = _infos[i];
        const bool checkpoint = info.propType == ItemType::CheckPoint;
        if (info.IsFixed()) {
            // Only the first fixed position is reported. IsFixed means the list has at least one
            // element, so front() is valid.
            if (!isUpdata && checkpoint)
                onSpawnCheckPoint.Raise(info.fixedDistances.front());
            // A reference, so that advancing it updates the stored index and no position is placed
            // twice.
            int& next = _fixedSpawnIndex[i];
            // With offset 10, horizon 250 and positions 100, 200 and 300, this places items at 110
            // and 210, then stops with next at 2 because 310 is too far.
            while (next < int(info.fixedDistances.size()) &&
                   horizon > offset + info.fixedDistances[std::size_t(next)]) {
                SpawnItem(info, offset + info.fixedDistances[std::size_t(next)]);
                ++next;
            }
            continue;
        }
        // Drawn once, so that the reported checkpoint position and the placed item agree.
        const float r = info.spawnDistance.GetRandomValue();
        if (checkpoint) {
            // A random checkpoint entry gets its one checkpoint in the pre-spawn pass.
            if (isUpdata)
                continue;
            onSpawnCheckPoint.Raise(r + _spawnDistance[i]);
        }
        // The cursor is tested, not the item's own position, so the item may land beyond the
        // horizon. With offset 0, cursor 40, min 10, max 20 and a draw of 14, the item goes to 54
        // and the cursor to 60; the next one falls between 70 and 80.
        if (horizon > offset + _spawnDistance[i]) {
            SpawnItem(info, r + _spawnDistance[i] + offset);
            _spawnDistance[i] += info.spawnDistance.max;
        }
    }
}

ItemTrigger* ItemSpawner::SpawnItem(const ItemSpawnInfo& spawnInfo, float posZ)
{
    return SpawnItem(spawnInfo.propType, spawnInfo.lane, posZ, spawnInfo.offsetX, spawnInfo.offsetY, spawnInfo.offsetZ);
}

ItemTrigger* ItemSpawner::SpawnItem(ItemType itemType, int laneIndex, float posZ, float offsetX, float offsetY,
                                    float offsetZ)
{
    auto pool = _trackPools.find(itemType);
    if (pool == _trackPools.end()) {
        engine::Log::Warning("ItemSpawner: no pool for the item kind '" + KindName(itemType) +
                             "' (the level's item rule names none, or its template failed); nothing placed at z " +
                             std::to_string(posZ));
        return nullptr;
    }
    GameManager* race = GameManager::instance.get();
    const int laneCount = race && race->globalConfig ? int(race->globalConfig->lanes.size()) : 0;
    float x = 0.0f;
    // A negative lane, or a race without lane data, leaves x at 0, so only offsetX moves the item
    // sideways.
    if (laneIndex >= 0 && laneCount > 0) {
        // The drawn lane replaces laneIndex, so the item stores the lane it really stands in: with
        // four lanes, 7 becomes one of 0 to 3.
        if (laneIndex >= laneCount)
            laneIndex = RandomHelper::NextInt(laneCount);
        x = race->globalConfig->lanes[std::size_t(laneIndex)].position;
    }
    ItemTrigger* item = pool->second->Acquire();
    item->curLaneIndex = laneIndex;
    item->transform().localPosition = engine::Vector3(x + offsetX, offsetY, posZ + offsetZ);
    item->spawner = this;
    item->itemType = itemType;
    // Has to follow the lane and position, because CoinGroup hands curLaneIndex on to its coins
    // here.
    item->OnSpawned();
    if (SpawnManager* registry = SpawnManager::instance.get())
        registry->AddItem(item);
    return item;
}

void ItemSpawner::Despawn(ItemTrigger* itemTrigger)
{
    if (!itemTrigger)
        return;
    // The item's itemType picks the pool, so it must not change between placement and return.
    if (auto pool = _trackPools.find(itemTrigger->itemType); pool != _trackPools.end())
        pool->second->Free(itemTrigger);
    if (SpawnManager* registry = SpawnManager::instance.get())
        registry->RemoveItem(itemTrigger);
}

int ItemSpawner::liveItems() const
{
    int count = 0;
    for (const auto& [kind, pool] : _trackPools)
        count += pool->liveObjects();
    return count;
}

int ItemSpawner::pooledItems() const
{
    int count = 0;
    for (const auto& [kind, pool] : _trackPools)
        count += pool->Capacity();
    return count;
}

// ---- flags ----

engine::Routine ItemSpawner::SpawnDestFalg(float posZ)
{
    engine::Ref<engine::SceneObject> dest = co_await engine::Assets::InstantiateAsync(DEST_PREFAB, &transform());
    if (!dest) {
        engine::Log::Error(std::string("can not find the flag template '") + DEST_PREFAB + "'");
        co_return;
    }
    dest->transform().localPosition = engine::Vector3(FLAG_X, 0.0f, posZ);
    GameManager* race = GameManager::instance.get();
    if (!race || race->level.model != LevelModel::Segment)
        co_return;
    // Copied because the loop waits for a template on each turn and the level's own list could
    // change meanwhile.
    const std::vector<LevelSegment> segments = race->level.levelSegments;
    // Going back by the level's distance from the finish gives the start of the course, plus the
    // flag shift. With posZ 1000, distance 1000 and segments of 300, 300 and 400, the stage flags
    // stand at 308 and 608.
    float d = posZ + STAGE_FLAG_SHIFT - float(race->level.distance);
    // The last segment ends at the finish flag and gets no stage flag. Writing i + 1 avoids the
    // unsigned wrap of size() - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        d += float(segments[i].length);
        engine::Ref<engine::SceneObject> stage =
            co_await engine::Assets::InstantiateAsync(STAGE_DEST_PREFAB, &transform());
        if (!stage) {
            engine::Log::Error(std::string("can not find the flag template '") + STAGE_DEST_PREFAB + "'");
            co_return;
        }
        stage->transform().localPosition = engine::Vector3(FLAG_X, 0.0f, d);
    }
}
