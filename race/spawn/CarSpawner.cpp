/*
 * Puts a level's traffic and rivals on the road and takes them off again. Init loads the rules,
 * switches off modes whose data does not fit the road or the templates, and builds one car pool
 * per template key; until it ends, _ready holds the spawning back. Update then runs the modes,
 * which compare z cursors or distance lists with the player's z. Most cars go through SpawnCar,
 * which draws from a pool and registers with the SpawnManager; Despawn undoes both. Cars are
 * reused, so code that keeps one over time also compares its spawnGeneration.
 */
#include "race/spawn/CarSpawner.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/CarAudio.h"
#include "race/cars/CarController.h"
#include "race/cars/GhostCarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/cars/RaceCarPlace.h"
#include "race/cars/RaceCarSpawnRule.h"
#include "race/cars/RushCarController.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"
#include "race/spawn/AmbulanceSpawnRule.h"
#include "race/spawn/FixedCarSpawnRule.h"
#include "race/spawn/GhostCarSpawnRule.h"
#include "race/spawn/NormalCarSpawnRule.h"
#include "race/spawn/RushCarSpawnRule.h"
#include "race/spawn/SpawnManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/audio/AudioUtility.h"
#include "core/config/GameConstants.h"
#include "core/config/GlobalConfig.h"
#include "core/foundation/RandomHelper.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

ENGINE_REGISTER_COMPONENT(CarSpawner);

namespace {

bool RaceIsPlaying()
{
    GameManager* race = GameManager::instance.get();
    return race && race->gameState() == GameState::Playing;
}

// The enum's value name is both the template key and the pool key.
std::string KeyOf(CarType type)
{
    return std::string(engine::EnumName(type));
}

} // namespace

// ---- properties ----

const GlobalConfig* CarSpawner::globalConfig() const
{
    GameManager* race = GameManager::instance.get();
    return race ? race->globalConfig.get() : nullptr;
}

// The lanes that randomly placed traffic may use, capped at LANE_COUNT because the normal rule's
// data is per lane. It is 0 without a tuning, which makes the normal loop do nothing and
// FreeLaneFrom return -1.
int CarSpawner::laneCount() const
{
    const GlobalConfig* tuning = globalConfig();
    return tuning ? std::min(int(tuning->lanes.size()), NormalCarSpawnRule::LANE_COUNT) : 0;
}

// Segments repeat in a cycle: with 3 segments a counter of 7 gives index 1. The result is 0 for an
// empty list too, so test for emptiness before indexing with it.
int CarSpawner::nextSegmentIdx() const
{
    if (!_fixedRule || _fixedRule->fixedCarSpawnSegments.empty())
        return 0;
    return _fixedCarSpawnCounter % int(_fixedRule->fixedCarSpawnSegments.size());
}

// Gives the z where the next segment starts: the last laid car's z plus the next segment's offset.
// While that car is on the road its current z counts, so the gap follows its movement; afterwards
// the stored _lastSegmentZ stands in. A last car at 500 and a next offset of 80 give 580.
float CarSpawner::fixedSpawnOffset() const
{
    float base = _lastSegmentZ;
    if (!_lastSegmentSpawnCars.empty()) {
        const SegmentCar& last = _lastSegmentSpawnCars.back();
        // Being active is not enough: the pooled object may already be driving as a later spawn,
        // so the generation must match too.
        if (last.car && last.car->gameObject().activeSelf() && last.car->spawnGeneration() == last.generation)
            base = last.car->posZ();
    }
    if (!_fixedRule || _fixedRule->fixedCarSpawnSegments.empty())
        return base;
    return base + _fixedRule->fixedCarSpawnSegments[std::size_t(nextSegmentIdx())]->offset;
}

// With no callback set nothing is held back; otherwise the callback must return true for cars to
// appear.
bool CarSpawner::Gated()
{
    return checkCanSpawn && !checkCanSpawn(*this);
}

// ---- set-up ----

void CarSpawner::LoadRules()
{
    // Init has checked the race manager before it calls this, so it is used here without a test.
    GameManager* race = GameManager::instance.get();
    const Level& level = race->level;
    // An empty reference leaves its mode off without a message, while one that is set but does not
    // load is logged. The reset comes first so that a rule from an earlier load cannot linger.
    auto load = [&level](const auto& ref, auto& target, const char* key) {
        target.reset();
        if (ref.empty())
            return;
        target = engine::Assets::Load(ref);
        if (!target)
            engine::Log::Error("Traffic of level " + std::to_string(level.levelIndex) + ": the " + key + " '" +
                               ref.address + "' could not be loaded; that mode is off");
    };
    load(level.normalCarSpawnRule, _normalRule, "normalCarSpawnRule");
    load(level.fixedCarSpawnRule, _fixedRule, "fixedCarSpawnRule");
    load(level.rushCarSpawnRule, _rushRule, "rushCarSpawnRule");
    std::shared_ptr<RaceCarSpawnRule> raceRule;
    load(level.raceCarSpawnRule, raceRule, "raceCarSpawnRule");
    _raceRule = raceRule;
    load(level.ambulanceSpawnRule, _ambulanceRule, "ambulanceSpawnRule");
    load(level.ghostCarSpawnRule, _ghostRule, "ghostCarSpawnRule");
}

// The checks against the road that the rule files cannot make on their own.
void CarSpawner::CheckRules()
{
    const Level& level = GameManager::instance->level;
    const int lanes = int(globalConfig()->lanes.size());
    // Dropping the rule is what switches a mode off, since the later code tests the pointer.
    auto refuse = [](auto& rule, const std::string& address, const std::string& problem) {
        engine::Log::Error("'" + address + "': " + problem + "; that mode is off");
        rule.reset();
    };
    auto outside = [lanes](int lane) { return lane < 0 || lane >= lanes; };
    const std::string road = ", the road has lanes 0 to " + std::to_string(lanes - 1);
    // Only a warning: these modes choose lanes through laneCount and so stay within the road.
    // Fixed and ghost cars name their lanes, and those are checked below against the whole road.
    if (lanes != NormalCarSpawnRule::LANE_COUNT && (_normalRule || _rushRule || _ambulanceRule))
        engine::Log::Warning("The road has " + std::to_string(lanes) + " lanes; traffic uses the first " +
                             std::to_string(laneCount()) + " of them");
    if (_fixedRule) {
        const auto& segments = _fixedRule->fixedCarSpawnSegments;
        for (std::size_t s = 0; s < segments.size() && _fixedRule; ++s)
            for (std::size_t i = 0; i < segments[s]->fixedCarSpawnInfos.size(); ++i)
                if (const int lane = segments[s]->fixedCarSpawnInfos[i].lane; outside(lane)) {
                    refuse(_fixedRule, level.fixedCarSpawnRule.address,
                           "fixedCarSpawnSegments[" + std::to_string(s) + "].fixedCarSpawnInfos[" + std::to_string(i) +
                               "].lane is " + std::to_string(lane) + road);
                    break;
                }
    }
    if (_ghostRule) {
        const auto& waves = _ghostRule->spawnPositions;
        for (std::size_t w = 0; w < waves.size() && _ghostRule; ++w)
            for (std::size_t c = 0; c < waves[w].cars.size(); ++c)
                if (const int lane = waves[w].cars[c].position.x; outside(lane)) {
                    refuse(_ghostRule, level.ghostCarSpawnRule.address,
                           "spawnPositions[" + std::to_string(w) + "].cars[" + std::to_string(c) +
                               "].position.x is lane " + std::to_string(lane) + road);
                    break;
                }
    }
}

// Collects the keys that the loaded rules can ask for, duplicates included, which Init filters
// out. A rival's key is its prefab plus GHOST_KEY; CheckForSpawnRaceCar must build the same string
// to find the pool.
std::vector<std::string> CarSpawner::TemplateKeys() const
{
    std::vector<std::string> keys;
    auto group = [&keys](const CarSpawnGroup& g) {
        for (std::string& key : g.carTypeStrings())
            keys.push_back(std::move(key));
    };
    if (_normalRule)
        for (const auto& g : _normalRule->carSpawnGroups)
            group(*g);
    if (_fixedRule)
        for (const auto& segment : _fixedRule->fixedCarSpawnSegments)
            for (const FixedCarSpawnInfo& info : segment->fixedCarSpawnInfos)
                group(*info.carSpawnGroup);
    if (_rushRule)
        group(*_rushRule->spawnGroup);
    if (_raceRule)
        for (const RaceCarData& data : _raceRule->datas)
            keys.push_back(data.prefab + GHOST_KEY);
    if (_ambulanceRule)
        group(*_ambulanceRule->spawnGroup);
    if (_ghostRule)
        for (const CarSpawnPosition& wave : _ghostRule->spawnPositions)
            for (const CarPosition& car : wave.cars)
                keys.push_back(car.prefab);
    return keys;
}

// Makes one inactive pool member and never returns null. A template without a CarController gets
// one added: a GhostCarController when the level has a ghost rule, whatever the key, and a
// RaceCarController otherwise.
CarController* CarSpawner::CreateCar(const std::string& key, bool ghostRule)
{
    engine::SceneObject* copy = engine::Assets::Instantiate(key, &transform());
    if (!copy) {
        // The template loaded before; keep the pool whole with an empty car.
        engine::Log::Error("can not find the prefab:" + key);
        copy = engine::SceneObject::Create(key, &transform());
    }
    copy->name = key;
    CarController* car = copy->GetComponent<CarController>();
    if (!car) {
        if (ghostRule)
            car = copy->AddComponent<GhostCarController>();
        else
            car = copy->AddComponent<RaceCarController>();
    }
    copy->SetActive(false);
    return car;
}

// Estimates how many cars of one kind normal traffic has out at once. The stretch of spawnDistance
// plus despawnDistance is cut into steps of NORMAL_CURSOR_LEAD, and each step holds up to two cars
// per lane, one each way, of which the kind takes its share. If the lead were 50, a stretch of
// 300, 4 lanes and a share of 0.25 would give 0.25 * 2 * 4 * 6 = 12. A key that is no CarType
// gives 0.
double CarSpawner::NormalTrafficCars(const std::string& key) const
{
    const GlobalConfig* tuning = globalConfig();
    const std::optional<CarType> kind = engine::EnumFromName<CarType>(key);
    if (!_normalRule || !tuning || !kind)
        return 0.0;
    const double road =
        std::max(double(_normalRule->spawnDistance), 0.0) + std::max(double(tuning->despawnDistance), 0.0);
    return double(_normalRule->KindShare(*kind)) * 2.0 * laneCount() * std::ceil(road / NORMAL_CURSOR_LEAD);
}

// Made whole at Init, so that no car is built in a race.
int CarSpawner::PoolSize(const std::string& key) const
{
    // Rival templates carry this suffix and take no part in normal traffic, so their pools have a
    // fixed size.
    if (key.find(GHOST_KEY) != std::string::npos)
        return GHOST_POOL_SIZE;
    // Kinds that normal traffic does not use estimate to 0 and get POOL_SIZE. Fractions round up
    // before the limits apply, so 12.3 counts as 13.
    return int(std::clamp(std::ceil(NormalTrafficCars(key)), double(POOL_SIZE), double(MAX_POOL_SIZE)));
}

// Returns the first reason why a kind of the group cannot serve a mode, or an empty string if
// there is none. It needs _models filled. It looks at the loaded template and not at a pooled car,
// because CreateCar adds a behaviour where the template lacks one and would hide the gap.
template <class T> std::string CarSpawner::GroupProblem(const CarSpawnGroup& group, const char* behaviour) const
{
    for (const std::string& key : group.carTypeStrings()) {
        auto model = _models.find(key);
        if (model == _models.end() || !model->second)
            return "the template '" + key + "' could not be loaded";
        if (!model->second->GetComponent<T>())
            return "the template '" + key + "' has no " + behaviour;
    }
    return {};
}

// The order of the steps matters: TemplateKeys and PoolSize read the rules that survived the road
// check, the second round of checks needs the models and pools, and StartModes needs the final set
// of rules.
engine::Routine CarSpawner::Init()
{
    // Lowered first because frames go on during the co_await below, and no mode may run on
    // half-built pools.
    _ready = false;
    GameManager* race = GameManager::instance.get();
    if (!race || !race->globalConfig) {
        engine::Log::Error("The traffic cannot start: there is no race manager with a tuning");
        co_return;
    }
    LoadRules();
    CheckRules();

    const bool ghostRule = _ghostRule != nullptr;
    // Several rules can name the same key. It is remembered before loading, so a failing template
    // is tried and reported once.
    std::set<std::string> tried;
    for (const std::string& key : TemplateKeys()) {
        if (!tried.insert(key).second)
            continue;
        engine::Ref<engine::SceneObject> model = co_await engine::Assets::InstantiateAsync(key);
        if (!model) {
            engine::Log::Error("can not find the prefab:" + key);
            // The key stays without a pool, and the checks after this loop switch off the modes
            // that depend on it.
            continue;
        }
        model->name = key;
        // This instance stays hidden and serves as the reference for GroupProblem; the cars that
        // drive are made separately by CreateCar.
        model->SetActive(false);
        _models[key] = model;
        // The three callbacks make, hand out and take back a car. Making one records its owner in
        // _poolOf, which is how Despawn finds where to return it; the recorded address holds
        // because the pool lives behind a unique_ptr.
        _carPools[key] = std::make_unique<ObjectPool<CarController>>(
            PoolSize(key),
            [this, key, ghostRule](ObjectPool<CarController>& pool) {
                CarController* car = CreateCar(key, ghostRule);
                _poolOf[car] = &pool;
                return car;
            },
            [](CarController* car) {
                // Restored on each hand-out because PlaceAmbulance clears it, and a reused car
                // would otherwise keep that setting.
                car->overtakable = true;
                car->gameObject().SetActive(true);
                car->EnableController();
            },
            [](CarController* car) { car->gameObject().SetActive(false); }, false);
    }

    // Every kind a mode can draw must have its pool and the behaviour the mode relies on.
    const Level& level = race->level;
    // Here an empty problem means there is nothing to refuse. The result tells the caller whether
    // the rule has just been dropped.
    auto refuse = [](auto& rule, const std::string& address, const std::string& where, const std::string& problem) {
        if (problem.empty())
            return false;
        engine::Log::Error("'" + address + "': " + where + ": " + problem + "; that mode is off");
        rule.reset();
        return true;
    };
    // Once refuse returns true _normalRule is null, so the loop must end before its condition
    // reads the rule again.
    if (_normalRule)
        for (std::size_t i = 0; i < _normalRule->carSpawnGroups.size(); ++i)
            if (refuse(_normalRule, level.normalCarSpawnRule.address, "carSpawnGroups[" + std::to_string(i) + "]",
                       GroupProblem<CarController>(*_normalRule->carSpawnGroups[i], "CarController")))
                break;
    if (_fixedRule) {
        const auto& segments = _fixedRule->fixedCarSpawnSegments;
        for (std::size_t s = 0; s < segments.size() && _fixedRule; ++s)
            for (std::size_t i = 0; i < segments[s]->fixedCarSpawnInfos.size(); ++i)
                if (refuse(_fixedRule, level.fixedCarSpawnRule.address,
                           "fixedCarSpawnSegments[" + std::to_string(s) + "].fixedCarSpawnInfos[" + std::to_string(i) +
                               "].carSpawnGroup",
                           GroupProblem<CarController>(*segments[s]->fixedCarSpawnInfos[i].carSpawnGroup,
                                                       "CarController")))
                    break;
    }
    // A plain CarController is not enough here: CheckForSpawnRushCar hands the rule over through
    // the RushCarController type.
    if (_rushRule)
        refuse(_rushRule, level.rushCarSpawnRule.address, "spawnGroup",
               GroupProblem<RushCarController>(*_rushRule->spawnGroup, "RushCarController"));
    if (_ambulanceRule)
        refuse(_ambulanceRule, level.ambulanceSpawnRule.address, "spawnGroup",
               GroupProblem<AmbulanceController>(*_ambulanceRule->spawnGroup, "AmbulanceController"));
    // CheckForSpawnGhostCar uses the pool of each prefab without a test, so a single missing one
    // has to switch the whole mode off here.
    if (_ghostRule) {
        const auto& waves = _ghostRule->spawnPositions;
        for (std::size_t w = 0; w < waves.size() && _ghostRule; ++w)
            for (std::size_t c = 0; c < waves[w].cars.size(); ++c)
                if (!_carPools.count(waves[w].cars[c].prefab)) {
                    refuse(_ghostRule, level.ghostCarSpawnRule.address,
                           "spawnPositions[" + std::to_string(w) + "].cars[" + std::to_string(c) + "].prefab",
                           "the template '" + waves[w].cars[c].prefab + "' could not be loaded");
                    break;
                }
    }
    // Comes after the last check, because the spawned flags are sized from the rules that remain;
    // only then may Update work with them.
    StartModes();
    _ready = true;
}

// Gives each listed distance or wave a cleared flag, so that it fires once. A mode that is off
// gets an empty list.
void CarSpawner::StartModes()
{
    _rushCarHasSpawned.assign(_rushRule ? _rushRule->spawnDistance.size() : 0, false);
    _ambulanceHasSpawned.assign(_ambulanceRule ? _ambulanceRule->spawnDistance.size() : 0, false);
    _ghostCarHasSpawned.assign(_ghostRule ? _ghostRule->spawnPositions.size() : 0, false);
    _spawnTimer = 0.0f;
    CalLaneSpawnDistance(0.0f);
    // The first segment starts at its own offset measured from zero; later starts come from
    // fixedSpawnOffset.
    if (_fixedRule && !_fixedRule->fixedCarSpawnSegments.empty())
        _fixedSpawnOffset = _fixedRule->fixedCarSpawnSegments.front()->offset;
}

// Moves each lane's cursor on by the lane's own spacing plus offset. It adds to the present value,
// so calls accumulate: from 0, a spacing of 40 and an offset of 10 give 50, and a second call
// gives 100.
void CarSpawner::CalLaneSpawnDistance(float offset)
{
    if (!_normalRule)
        return;
    for (std::size_t i = 0; i < _normalRule->laneInfos.size(); ++i)
        _laneSpawnDistance[i] += _normalRule->laneInfos[i].spawnDistance + offset;
}

void CarSpawner::AdjustFixedSpawnOffset(float val)
{
    _fixedSpawnOffset += val;
    // Until a segment has been laid, the next start is measured from the shifted zero.
    if (_lastSegmentSpawnCars.empty())
        _lastSegmentZ += val;
}

// ---- placing ----

CarController* CarSpawner::SpawnCar(const CarSpawnGroup& spawnGroup, int laneIndex, float spawnPosZ, bool isOppsite,
                                    bool isNormal)
{
    // Returns null without a tuning, a kind, a pool or a valid lane. All of these are settled
    // before Acquire, so a refused call takes no car out of a pool.
    const GlobalConfig* tuning = globalConfig();
    if (!tuning || spawnGroup.carTypes.empty())
        return nullptr;
    const CarType kind = spawnGroup.GetRandomSpawnCar();
    const std::string key = KeyOf(kind);
    auto pool = _carPools.find(key);
    if (pool == _carPools.end()) {
        engine::Log::Error("SpawnCar: no pool for the car kind '" + key + "'");
        return nullptr;
    }
    // The two directions have separate lists, which may differ in length and x positions, so the
    // index is checked against the one in use.
    const auto& lanes = isOppsite ? tuning->oppositeLanes : tuning->lanes;
    if (laneIndex < 0 || laneIndex >= int(lanes.size())) {
        engine::Log::Error("SpawnCar: lane " + std::to_string(laneIndex) + " is not one of the " +
                           std::to_string(lanes.size()) + (isOppsite ? " oncoming" : "") + " lanes");
        return nullptr;
    }
    // The acquire callback has already activated the car, still at its old place, so lane, speed
    // and position are all overwritten below before it is registered.
    CarController* car = pool->second->Acquire();
    car->SetCurLaneIndex(laneIndex);
    car->spawner = this;
    car->carType = kind;
    // Normal traffic takes the lane's speed and the other modes the group's. The LANE_COUNT test
    // keeps GetLaneSpeed within the per-lane data. Fixed cars and ambulances get another speed
    // from their callers afterwards.
    const float speed = isNormal && _normalRule && laneIndex < NormalCarSpawnRule::LANE_COUNT
                            ? _normalRule->GetLaneSpeed(laneIndex)
                            : float(spawnGroup.speed);
    car->speed = speed;
    car->SetNormalSpeed(speed);
    car->isOppsite = isOppsite;
    car->transform().SetPosition(engine::Vector3(lanes[std::size_t(laneIndex)].position, 0.0f, spawnPosZ));
    car->transform().SetRotation(engine::Quaternion::Euler(0.0f, isOppsite ? 180.0f : 0.0f, 0.0f));
    car->debugId = _spawnId++;
    // Despawn picks the list to remove from by isOppsite, so that flag must not change while the
    // car is registered.
    if (SpawnManager* registry = SpawnManager::instance.get()) {
        if (isOppsite)
            registry->AddOppositeCar(car);
        else
            registry->AddCar(car);
    }
    if (engine::Animator* anim = car->animator.get()) {
        anim->SetTrigger("Idle");
        anim->Update(0.0f);
    }
    return car;
}

// Tries each lane once, from first onwards and round again: with 4 lanes and first 2 the order is
// 2, 3, 0, 1. Returns -1 when no lane is free at z or there is no registry or lane. A negative
// first would give negative lanes, so callers must pass 0 or more.
int CarSpawner::FreeLaneFrom(int first, float z) const
{
    SpawnManager* registry = SpawnManager::instance.get();
    const int lanes = laneCount();
    if (!registry || lanes == 0)
        return -1;
    for (int i = 0; i < lanes; ++i) {
        const int lane = (first + i) % lanes;
        if (registry->IsLaneAvailableOnPos(lane, z))
            return lane;
    }
    return -1;
}

// Measures from the current player car; the overload below accepts another car as the reference.
void CarSpawner::CheckForSpawnNormalCar(bool isInit)
{
    CheckForSpawnNormalCar(PlayerCarController::instance.get(), isInit);
}

void CarSpawner::CheckForSpawnNormalCar(CarController* playerCar, bool isInit)
{
    // Each lane has a cursor in _laneSpawnDistance. A slot opens when the horizon, the car's z
    // plus spawnDistance, is more than NORMAL_CURSOR_LEAD past it, and the cursor then jumps to
    // the horizon. If the lead were 50, a cursor at 400 and a horizon of 460 would give a slot at
    // 450, and a cursor left at 460 would open again beyond 510.
    if (!_ready || Gated() || !_normalRule || !playerCar)
        return;
    SpawnManager* registry = SpawnManager::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!registry || !tuning)
        return;
    const float playerZ = playerCar->posZ();
    for (int i = 0; i < laneCount(); ++i) {
        const std::size_t lane = std::size_t(i);
        const float horizon = playerZ + _normalRule->spawnDistance;
        float z = _laneSpawnDistance[lane] + NORMAL_CURSOR_LEAD;
        // CanSpawn is asked last, so only for a lane with an open, free slot. A refusal leaves the
        // cursor alone, and the next check asks again.
        if (!(horizon > z) || !registry->IsLaneAvailableOnPos(i, z) || !_normalRule->CanSpawn(i))
            continue;
        // During play a car must not pop up in sight, so z is raised to the edge of view plus a
        // margin: with the player at 100, a view distance of 200 and a margin of 20, a slot at 250
        // moves to 320. The initial fill skips this and may place cars close by.
        if (!isInit) {
            const float lower = playerZ + tuning->outOfViewDistance + VIEW_MARGIN;
            if (z < lower)
                z = lower;
            else if (z > horizon)
                z = horizon;
        }
        // The slot may have moved since the first test, so the lane is asked again at the final z.
        if (!registry->IsLaneAvailableOnPos(i, z))
            continue;
        if (const CarSpawnGroup* group = _normalRule->GetRandomSpawnGroup())
            SpawnCar(*group, i, z, false, true);
        // Done even if no group was drawn or SpawnCar gave nothing: the lane then waits for its
        // next slot. From here on Update also moves the cursor.
        _laneHasSpawned[lane] = true;
        _laneSpawnDistance[lane] = horizon;
        // The oncoming lane has no cursor of its own. It gets one try at the same z, with a
        // separate CanSpawn and group draw, which is the second car per step counted in
        // NormalTrafficCars.
        if (_normalRule->CanSpawn(i))
            if (const CarSpawnGroup* group = _normalRule->GetRandomSpawnGroup();
                group && registry->IsOppositeLaneAvailableOnPos(i, z))
                SpawnCar(*group, i, z, true, true);
    }
    // Calls from outside Update restart the interval too, so the next regular check is a full
    // spawnTime away.
    _spawnTimer = 0.0f;
}

// Serves only the first listed distance that is still ahead of the player; later ones wait until
// it is passed. With distances 500 and 900 and the player at 520, the 900 entry is handled, and
// 500 is dropped even if no lane was ever free for it. Needs _rushRule, which Update tests.
void CarSpawner::CheckForSpawnRushCar()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player)
        return;
    const float playerZ = player->posZ();
    const auto& distances = _rushRule->spawnDistance;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        if (distances[i] <= playerZ)
            continue;
        if (_rushCarHasSpawned[i])
            return;
        // A lane drawn at random, or the next free one after it; none free: the next check tries again.
        const int lane = FreeLaneFrom(RandomHelper::NextInt(laneCount()), distances[i]);
        if (lane < 0)
            return;
        // A failed SpawnCar gives null, and the cast keeps it null, so no rule is assigned. The
        // entry still counts as done.
        if (auto* rush =
                dynamic_cast<RushCarController*>(SpawnCar(*_rushRule->spawnGroup, lane, distances[i], false, false)))
            rush->rushCarSpawnRule = _rushRule;
        _rushCarHasSpawned[i] = true;
        return;
    }
}

// Fires each entry that the player has reached, once: an alert sound, a tutorial the first time,
// then a warning effect whose callback places the car. The listed z is only the trigger; the
// ambulance itself appears relative to the player. Needs _ambulanceRule, which Update tests.
void CarSpawner::CheckForSpawnAmbulance()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!player || !tuning)
        return;
    const float playerZ = player->posZ();
    for (std::size_t i = 0; i < _ambulanceRule->spawnDistance.size(); ++i) {
        if (_ambulanceHasSpawned[i] || _ambulanceRule->spawnDistance[i] > playerZ)
            continue;
        // This lane is where the warning shows; PlaceAmbulance may move on to another if it is
        // occupied by then.
        const int lane = RandomHelper::NextInt(laneCount());
        const engine::Vector3 p(tuning->lanes[std::size_t(lane)].position, 0.0f, playerZ);
        GameManager* race = GameManager::instance.get();
        if (CarAudio* audio = race->carAudio.get(); audio && !audio->ambulanceAlert.empty())
            AudioUtility::CreateSFX(audio->ambulanceAlert, p, AudioGroups::OtherCar, 0.0f, 1.0f, false);
        // Set before the warning starts, because this check runs every frame and would otherwise
        // repeat the alert. It also means that a placement that fails later is not retried.
        _ambulanceHasSpawned[i] = true;
        if (PlayerPrefsTools::IsFirstAmbulanceGuide()) {
            PlayerPrefsTools::SetIsFirstAmbulanceGuide(false);
            TutorialPlayDialog::Instance()->ShowTutorial(11);
        }
        if (EffectManager* effects = EffectManager::instance.get()) {
            // The callback may run after this spawner has gone, so it holds a Ref and tests it
            // instead of using this directly.
            engine::Ref<CarSpawner> self = this;
            effects->SpawnAmbulanceEffect(p, [self, lane] {
                if (CarSpawner* spawner = self.get())
                    spawner->PlaceAmbulance(lane);
            });
        } else {
            // Without an effect manager there is no warning to wait for, so the car comes at once.
            PlaceAmbulance(lane);
        }
    }
}

// Can run some time after the trigger, so the rule, the player and the race state are looked up
// afresh. The place follows the player's present z: at 1000 with a dropBehind of 60 the ambulance
// starts at 940.
void CarSpawner::PlaceAmbulance(int lane)
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!_ambulanceRule || !player || !RaceIsPlaying())
        return;
    const float z = player->posZ() - _ambulanceRule->dropBehind;
    const int free = FreeLaneFrom(lane, z);
    if (free < 0) {
        engine::Log::Info("No lane is free for the ambulance at z " + std::to_string(z) + "; it stays away");
        return;
    }
    CarController* ambulance = SpawnCar(*_ambulanceRule->spawnGroup, free, z, false, false);
    if (!ambulance)
        return;
    ambulance->overtakable = false;
    // Replaces the group speed that SpawnCar gave: a top speed of 200 and a speedDiff of 20 give
    // 240.
    ambulance->speed = player->stat.maxSpeed * (1.0f + _ambulanceRule->speedDiff / 100.0f);
}

// Releases a whole wave when the player reaches its spawnDistance. Cars stand relative to that
// distance and not to the player: a wave at 800 with a position.y of -30 puts one at 770. They
// come straight from the pool, without SpawnCar, so this code does not register them with the
// SpawnManager. Lanes and pools are used untested, as CheckRules and Init have vetted them.
void CarSpawner::CheckForSpawnGhostCar()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!player || !tuning || Gated())
        return;
    const float playerZ = player->posZ();
    const auto& waves = _ghostRule->spawnPositions;
    for (std::size_t i = 0; i < waves.size(); ++i) {
        if (_ghostCarHasSpawned[i] || waves[i].spawnDistance > playerZ)
            continue;
        for (const CarPosition& c : waves[i].cars) {
            CarController* car = _carPools[c.prefab]->Acquire();
            car->transform().SetPosition(engine::Vector3(tuning->lanes[std::size_t(c.position.x)].position, 0.0f,
                                                         waves[i].spawnDistance + float(c.position.y)));
            car->gameObject().tag = GameConstants::GhostCarTag;
            // maxSpeedPercent is used as a plain factor: 1.1 with a top speed of 200 gives 220.
            car->speed = c.maxSpeedPercent * player->stat.maxSpeed;
            car->UseSmallSprint(1.0f, 1.0f);
        }
        _ghostCarHasSpawned[i] = true;
    }
}

void CarSpawner::CheckForSpawnFixedCar()
{
    if (!_fixedRule || _fixedRule->fixedCarSpawnSegments.empty())
        return;
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player)
        return;
    // One call lays at most one segment; if more are due, the following frames catch up.
    if (_fixedSpawnOffset < player->posZ() + _fixedRule->spawnDistance) {
        const auto& segments = _fixedRule->fixedCarSpawnSegments;
        const FixedCarSpawnSegment& segment = *segments[std::size_t(nextSegmentIdx())];
        if (!segment.fixedCarSpawnInfos.empty()) {
            _lastSegmentSpawnCars.clear();
            for (const FixedCarSpawnInfo& f : segment.fixedCarSpawnInfos) {
                CarController* car = SpawnCar(*f.carSpawnGroup, f.lane, _fixedSpawnOffset + f.offset, false, false);
                if (!car)
                    continue;
                // Keeps the car below the player's top speed by the segment's value for the lane,
                // but not under 0. A group speed of 120, a top speed of 150 and a lane value of 50
                // give min(120, 100) = 100.
                const float speed = std::min(float(f.carSpawnGroup->speed),
                                             std::max(player->stat.maxSpeed - segment.GetLaneSpeed(f.lane), 0.0f));
                car->speed = speed;
                car->SetNormalSpeed(speed);
                // The last car placed in list order, not the one furthest ahead, is what the next
                // segment is measured from. Its generation is kept to notice when the pool reuses
                // it.
                _lastSegmentSpawnCars.push_back({car, car->spawnGeneration()});
                _lastSegmentZ = car->posZ();
            }
        }
        ++_fixedCarSpawnCounter;
    }
    // Keeps the stored z up to date while the car is out, so that its last known place remains
    // once it leaves the road.
    if (!_lastSegmentSpawnCars.empty()) {
        const SegmentCar& last = _lastSegmentSpawnCars.back();
        if (last.car && last.car->gameObject().activeSelf() && last.car->spawnGeneration() == last.generation)
            _lastSegmentZ = last.car->posZ();
    }
    // Worked out again on each call, since the reference car moves. It must follow the counter's
    // increment, because it adds the offset of the segment that comes next.
    _fixedSpawnOffset = fixedSpawnOffset();
}

// ---- each frame ----

void CarSpawner::Update()
{
    // Normal and rush traffic are checked on their own timers, the other modes every frame. While
    // this test fails the timers and lane cursors stand still as well.
    if (!_ready || Gated() || !RaceIsPlaying())
        return;
    const float dt = engine::Time::deltaTime();
    _spawnTimer += dt;
    if (_normalRule && _spawnTimer > _normalRule->spawnTime) {
        _spawnTimer = 0.0f;
        CheckForSpawnNormalCar(false);
    }
    if (_rushRule) {
        _rushCarSpawnTimer += dt;
        if (_rushCarSpawnTimer > _rushRule->spawnTime) {
            _rushCarSpawnTimer = 0.0f;
            CheckForSpawnRushCar();
        }
    }
    if (_ambulanceRule)
        CheckForSpawnAmbulance();
    if (_ghostRule)
        CheckForSpawnGhostCar();
    // After its first slot a lane's cursor advances at the lane's speed, keeping pace with the
    // traffic placed there; a speed of 20 and a frame of 0.05 s add 1.
    if (_normalRule)
        for (int i = 0; i < laneCount(); ++i)
            if (_laneHasSpawned[std::size_t(i)])
                _laneSpawnDistance[std::size_t(i)] += _normalRule->laneInfos[std::size_t(i)].speed * dt;
    CheckForSpawnFixedCar();
}

// ---- rivals ----

int CarSpawner::StrengthBand(float x)
{
    // The band numbers are not in order of strength: 0 is far below, 2 slightly below, 3 level or
    // slightly above and 1 far above. If BAND_EDGE were 100, -150 would give 0, -40 would give 2,
    // 0 would give 3 and 150 would give 1; a value exactly on an edge falls in the inner band.
    if (x < -BAND_EDGE)
        return 0;
    if (x > BAND_EDGE)
        return 1;
    if (x < 0.0f)
        return 2;
    return 3;
}

// Picks a rival's stat by comparing the power of the car in use with the level's recommended one.
// The index is handed back because the caller takes the behaviour at the same position, so it is
// limited to the shorter of the two lists: with 3 entries, band 3 becomes 2.
CarStat CarSpawner::GetRaceStat(const RaceCarData& raceCarData, int& index) const
{
    CarManager* cars = CarManager::Instance();
    float power = 0.0f;
    // Exceptions thrown by ForceUp end here as well, so that an unknown power does not keep the
    // rivals from being placed.
    try {
        if (!cars->CurUseCarConfig)
            throw std::runtime_error("no car is in use");
        power = cars->ForceUp(*cars->CurUseCarConfig);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("GetRaceStat: the power of the car in use is unknown (") + e.what() +
                             "); the rivals are matched to a power of 0");
    }
    GameManager* race = GameManager::instance.get();
    const float recommended = race ? race->level.recomemendForce : 0.0f;
    const std::size_t entries = std::min(raceCarData.stats.size(), raceCarData.behaviourDatas.size());
    // The count is cast to int before the subtraction; an unsigned 0 - 1 would wrap to a huge
    // value and the test below would miss the empty case.
    index = std::min(StrengthBand(power - recommended), int(entries) - 1);
    if (index < 0) {
        index = 0;
        return CarStat{};
    }
    return raceCarData.stats[std::size_t(index)];
}

// Fills raceCars afresh with the rivals and the player. An entry that cannot be used is logged and
// skipped, and the rest still take part. There is no wait in the body, so once running it finishes
// in one go.
engine::Routine CarSpawner::CheckForSpawnRaceCar(engine::Transform*)
{
    raceCars.clear();
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (_ready && !Gated() && _raceRule && tuning) {
        const std::string& address = GameManager::instance->level.raceCarSpawnRule.address;
        // Rivals name their lane, so the whole road is allowed here and not just laneCount.
        const int lanes = int(tuning->lanes.size());
        for (std::size_t i = 0; i < _raceRule->datas.size(); ++i) {
            const RaceCarData& d = _raceRule->datas[i];
            const std::string where = "'" + address + "': datas[" + std::to_string(i) + "]";
            const int lane = d.position.x;
            if (lane < 0 || lane >= lanes) {
                engine::Log::Error(where + ".position.x is lane " + std::to_string(lane) +
                                   ", the road has lanes 0 to " + std::to_string(lanes - 1) + "; that rival stays out");
                continue;
            }
            // With both lists filled, the index from GetRaceStat is valid for the stat and the
            // behaviour alike.
            if (d.stats.empty() || d.behaviourDatas.empty()) {
                engine::Log::Error(where + " has no stats or no behaviourDatas; that rival stays out");
                continue;
            }
            auto pool = _carPools.find(d.prefab + GHOST_KEY);
            if (pool == _carPools.end()) {
                engine::Log::Error(where + ".prefab: the template '" + d.prefab + GHOST_KEY +
                                   "' could not be loaded; that rival stays out");
                continue;
            }
            CarController* car = pool->second->Acquire();
            // The cast fails if the template has another kind of CarController, or if it had none
            // and CreateCar added the ghost one. The car then goes back to its pool.
            auto* rival = dynamic_cast<RaceCarController*>(car);
            if (!rival) {
                engine::Log::Error(where + ".prefab: the template '" + d.prefab + GHOST_KEY +
                                   "' does not make a RaceCarController; that rival stays out");
                pool->second->Free(car);
                continue;
            }
            if (engine::SceneObject* label = engine::Assets::Instantiate(PLACE_LABEL, &rival->transform())) {
                RaceCarPlace* place = label->GetComponent<RaceCarPlace>();
                if (place)
                    place->carController = rival;
                label->SetActive(false);
                rival->raceCarPlace = place;
            }
            rival->SetCurLaneIndex(lane);
            raceCars.emplace(lane, rival);
            if (SpawnManager* registry = SpawnManager::instance.get())
                registry->AddCar(rival);
            rival->gameObject().tag = GameConstants::GhostCarTag;
            rival->spawnRule = _raceRule;
            int band = 0;
            rival->stat = GetRaceStat(d, band);
            // Points into the rule's own data and not to a copy, so that data must outlive the
            // rival's use of it.
            rival->raceCarBehaviour = &d.behaviourDatas[std::size_t(band)];
            rival->Init();
            // Placed after Init, as is the speed, so these values have the last word. position.y
            // counts rows: 2 with a raceCarZDistance of 8 gives z 16.
            rival->transform().SetPosition(engine::Vector3(tuning->lanes[std::size_t(lane)].position, 0.0f,
                                                           tuning->raceCarZDistance * float(d.position.y)));
            rival->speed = d.speed;
            rival->SetNormalSpeed(d.speed);
            // Raised last, so that listeners find the rival fully set up.
            onCarplace.Raise(rival);
        }
    }
    // The player is entered even when no rival was placed, under the fixed key 1.
    if (player)
        raceCars.emplace(1, player);
    co_return;
}

// ---- taking cars off the road ----

void CarSpawner::Despawn(CarController* carController)
{
    // An inactive car has already been taken off, so a second call does nothing and the pool does
    // not get the same car twice.
    if (!carController || !carController->gameObject().activeSelf())
        return;
    carController->DeactiveTurnLaneEffect();
    if (SpawnManager* registry = SpawnManager::instance.get()) {
        if (carController->isOppsite)
            registry->RemoveOppositeCar(carController);
        else
            registry->RemoveCar(carController);
    }
    // A car that no pool of this spawner made is merely hidden.
    auto pool = _poolOf.find(carController);
    if (pool != _poolOf.end())
        pool->second->Free(carController);
    else
        carController->gameObject().SetActive(false);
}

void CarSpawner::Despawn(float delay, CarController* carController)
{
    if (carController)
        StartRoutine(DelayDespawn(delay, carController), "DelayDespawn");
}

// Waits for delay, sets the Idle trigger and frees the car a second later. The generation read at
// the start marks this use of the pooled car; if the number differs after either wait, the car is
// on a new run and is left alone. The Ref is held by value so that it can be tested after each
// wait.
engine::Routine CarSpawner::DelayDespawn(float delay, engine::Ref<CarController> car)
{
    const std::uint32_t generation = car ? car->spawnGeneration() : 0;
    co_await engine::Seconds(delay);
    if (!car || car->spawnGeneration() != generation)
        co_return;
    if (car->animator)
        car->animator->SetTrigger("Idle");
    co_await engine::Seconds(1.0f);
    if (car && car->spawnGeneration() == generation)
        Despawn(car.get());
}
