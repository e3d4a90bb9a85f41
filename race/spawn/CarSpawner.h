#pragma once
// Puts every car but the player's on the road and takes it off again: one pool per template key and
// five modes, each driven by a rule of the level: timed per-lane traffic with oncoming cars, hand-laid
// segments in a cycle, cars that cut into the player's lane, ambulances from behind after a warning,
// and ghost waves. It also places the rival field once at the set-up. A rule that does not fit the
// road or its templates is refused at Init with a log line, and its mode stays off.

#include "core/foundation/ObjectPool.h"
#include "core/progress/CarConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}
class AmbulanceSpawnRule;
class CarController;
class CarSpawnGroup;
class FixedCarSpawnRule;
class GhostCarSpawnRule;
class GlobalConfig;
class NormalCarSpawnRule;
class RaceCarController;
class RaceCarSpawnRule;
struct RaceCarData;
class RushCarSpawnRule;

class CarSpawner : public engine::Component
{
public:
    static constexpr int POOL_SIZE = 16;
    static constexpr int MAX_POOL_SIZE = 64;  // made at Init at most; a pool grows beyond it only as a race needs
    static constexpr int GHOST_POOL_SIZE = 2; // keys that contain "Ghost"
    static constexpr const char* GHOST_KEY = "Ghost";
    static constexpr const char* PLACE_LABEL = "PlaceLabel";
    static constexpr float NORMAL_CURSOR_LEAD = 40.0f; // a lane's candidate z is its cursor plus this
    static constexpr float VIEW_MARGIN = 150.0f; // in play, traffic appears at least outOfViewDistance + this ahead
    static constexpr float BAND_EDGE = 50.0f;    // power above the recommendation that separates the bands

    std::function<bool(CarSpawner&)> checkCanSpawn;
    engine::Event<RaceCarController*> onCarplace;
    // Every rival under its start lane in placing order, then the player's car under key 1; two
    // rivals of one lane are both kept.
    std::multimap<int, engine::Ref<CarController>> raceCars;

    // The level's rules as Init loaded and accepted them; null for a mode that is off.
    const NormalCarSpawnRule* normalCarSpawnRule() const { return _normalRule.get(); }
    NormalCarSpawnRule* normalCarSpawnRule() { return _normalRule.get(); }
    const FixedCarSpawnRule* fixedCarSpawnRule() const { return _fixedRule.get(); }
    const RushCarSpawnRule* rushCarSpawnRule() const { return _rushRule.get(); }
    const RaceCarSpawnRule* raceCarSpawnRule() const { return _raceRule.get(); }
    const AmbulanceSpawnRule* ambulanceSpawnRule() const { return _ambulanceRule.get(); }
    const GhostCarSpawnRule* ghostCarSpawnRule() const { return _ghostRule.get(); }
    const GlobalConfig* globalConfig() const;
    int nextSegmentIdx() const;
    // Where the next fixed segment starts: the z of the last car of the segment laid last (the z it
    // had when it left the road, once it has), plus the next segment's offset.
    float fixedSpawnOffset() const;
    int fixedCarSpawnCounter() const { return _fixedCarSpawnCounter; }
    float laneSpawnDistance(int lane) const { return _laneSpawnDistance[std::size_t(lane)]; }
    const std::map<std::string, std::unique_ptr<ObjectPool<CarController>>>& carPools() const { return _carPools; }

    // Loads and checks the rules, builds the pools (one template instance each, awaited in turn) and
    // sets the spawn flags, clocks and lane cursors.
    engine::Routine Init();
    void CheckForSpawnNormalCar(bool isInit);
    void CheckForSpawnNormalCar(CarController* playerCar, bool isInit);
    // Places the rival field once; the marker parent is not used.
    engine::Routine CheckForSpawnRaceCar(engine::Transform* markerParent);
    // The statistics of the strength band the player's power selects, and the band (clamped to the
    // entries the rival has).
    CarStat GetRaceStat(const RaceCarData& raceCarData, int& index) const;
    // Band of a power rating `x` above the level's recommendation: 0 far below, 1 far above, 2 a
    // little below, 3 level or a little above.
    static int StrengthBand(float x);
    void AdjustFixedSpawnOffset(float val);
    void CalLaneSpawnDistance(float offset);
    // A car of the group in a lane (an oncoming lane when isOppsite) at z; its speed is the lane's
    // when isNormal, else the group's. Null, with a log line, when the kind has no pool or the lane
    // is not on the road.
    CarController* SpawnCar(const CarSpawnGroup& spawnGroup, int laneIndex, float spawnPosZ, bool isOppsite,
                            bool isNormal);

    // Off the road at once: out of the registry and back to its pool.
    void Despawn(CarController* carController);
    // After `delay` seconds of game time and one more; a car placed again meanwhile stays.
    void Despawn(float delay, CarController* carController);

protected:
    void Update() override;

private:
    struct SegmentCar
    {
        engine::Ref<CarController> car;
        std::uint32_t generation;
    };

    engine::Routine DelayDespawn(float delay, engine::Ref<CarController> car);
    void LoadRules();
    void CheckRules();
    std::vector<std::string> TemplateKeys() const;
    // Cars of the kind of template `key` that the normal traffic can have on the road at once: the
    // kind's share of every forward lane filled from the despawn line to the horizon, one car per
    // cursor lead, and as many oncoming cars.
    double NormalTrafficCars(const std::string& key) const;
    int PoolSize(const std::string& key) const;
    CarController* CreateCar(const std::string& key, bool ghostRule);
    // Each kind of the group has a pool whose template carries the behaviour `T`.
    template <class T> std::string GroupProblem(const CarSpawnGroup& group, const char* behaviour) const;
    void StartModes();

    void CheckForSpawnRushCar();
    void CheckForSpawnAmbulance();
    void PlaceAmbulance(int lane);
    void CheckForSpawnGhostCar();
    void CheckForSpawnFixedCar();
    // The lane nearest after `first` (wrapping) that is free at z; -1 when none is.
    int FreeLaneFrom(int first, float z) const;
    int laneCount() const;
    bool Gated();

    std::map<std::string, std::unique_ptr<ObjectPool<CarController>>> _carPools;
    std::map<const CarController*, ObjectPool<CarController>*> _poolOf;
    std::map<std::string, engine::Ref<engine::SceneObject>> _models;
    std::vector<bool> _laneHasSpawned = std::vector<bool>(4, false);
    std::vector<float> _laneSpawnDistance = std::vector<float>(4, 0.0f);
    std::vector<bool> _rushCarHasSpawned, _ambulanceHasSpawned, _ghostCarHasSpawned;
    float _spawnTimer = 0.0f;
    float _rushCarSpawnTimer = 0.0f;
    int _spawnId = 0;
    int _fixedCarSpawnCounter = 0;
    float _fixedSpawnOffset = 0.0f;
    std::vector<SegmentCar> _lastSegmentSpawnCars;
    float _lastSegmentZ = 0.0f; // z of the last car laid, kept once that car has left the road
    bool _ready = false;

    std::shared_ptr<NormalCarSpawnRule> _normalRule;
    std::shared_ptr<FixedCarSpawnRule> _fixedRule;
    std::shared_ptr<RushCarSpawnRule> _rushRule;
    std::shared_ptr<const RaceCarSpawnRule> _raceRule;
    std::shared_ptr<AmbulanceSpawnRule> _ambulanceRule;
    std::shared_ptr<GhostCarSpawnRule> _ghostRule;
};
