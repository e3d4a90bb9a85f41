#pragma once
// The road generator: pools the pieces of the level's track rule, lays the first ones when the race
// scene opens, replaces every piece the player car has left far behind by a new one at the far end,
// and bends the drawn road over race time by the level's curve rule. In the intro scene it lays a
// fixed stretch once, in reverse segment order, and recycles nothing.

#include "race/track/CurveRule.h"
#include "race/track/Track.h"
#include "race/track/TrackRule.h"

#include "core/config/LevelEnums.h"
#include "core/foundation/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class WorldBend;
}

class TrackSpawner : public engine::Component
{
public:
    std::shared_ptr<TrackRule> prePlaceTrackRule;
    std::shared_ptr<CurveRule> prePlaceCurveRule;
    DayTime prePlaceDayTime = DayTime::Night;
    // The three values above stand in for the race level's rules and time of day.
    bool isPrePlace = false;
    int poolCount = 8; // pieces made per kind when its pool is made
    float lastMaxCurveValue = 0.0f;

    void Fields(engine::Archive& a) override;

    // Builds the pools, lays the road (the intro stretch with `isPrePlace`) and then calls
    // `onComplted`. A rule or template that cannot be used is logged and ends the routine without
    // calling back.
    engine::Routine Init(std::function<void()> onComplted, bool isPrePlace);
    // Lays the piece of that index at the far end of the road.
    void SpawnTrack(int index);
    // The bend of one axis: Left and Right the horizontal one, Up and Down the vertical one.
    void SetCurveTrackValue(CurveDirection curveDir, float curveValue);
    // A piece left behind goes back to its pool, and the next piece is laid.
    void Recycle(Track& track);

protected:
    void Update() override;

private:
    std::string ResolveRules();
    engine::Routine InitTrackPool();
    Track* CreateTrack(ObjectPool<Track>& pool, const std::string& key);
    void BuildTrack();
    void PrePlaceTrack(bool reverse);
    Track* Place(const TrackSegment& segment, float z);
    void UpdateCurve();
    engine::WorldBend* CurveController() const;

    std::map<TrackType, std::unique_ptr<ObjectPool<Track>>> _trackPools;
    std::shared_ptr<TrackRule> _trackRule;
    std::shared_ptr<CurveRule> _curveRule;
    std::string _ruleName;               // the rule's address, for messages
    std::vector<TrackSegment> _segments; // the rule's segments in laying order (a copy: the intro reverses it)
    DayTime _dayTime = DayTime::Day;
    bool _poolsBuilt = false;
    int _trackSpawnIndex = 0;
    float _curveTimer = 0.0f;
    int _lastCurveIndex = -1;
};
