#pragma once
// The level data model: chapters of levels, each with its goal, environment, figures, extra tasks,
// timed segments and the addresses of the rule assets the race reads.

#include "core/config/LevelEnums.h"
#include "core/progress/CarDebrisType.h"
#include "engine/assets/AssetRef.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

// Rule assets of the race; their records belong to the race.
class TrackRule;
class CurveRule;
class NormalCarSpawnRule;
class FixedCarSpawnRule;
class RushCarSpawnRule;
class AmbulanceSpawnRule;
class GhostCarSpawnRule;
class RaceCarSpawnRule;
class ItemSpawnRule;

// An extra goal, judged at the end of the race by the rule of its mode.
struct LevelTask
{
    LevelModel model = LevelModel::Distance;
    int targetValue = 0;
    int extraTargetValue = 0;
    void Fields(engine::Archive& a);
};

// A timed section of a Segment level.
struct LevelSegment
{
    int length = 0;
    int time = 0;
    void Fields(engine::Archive& a);
};

class Level
{
public:
    int levelId = 0;    // number inside the chapter, 1-based
    int levelIndex = 0; // running number over all chapters, from 1
    LevelModel model = LevelModel::Distance;
    LevelEnviorment enviorment = LevelEnviorment::City;
    DayTime dayTime = DayTime::Day;
    LevelType levelType = LevelType::normal;
    int distance = 0;
    int targetValue = 0;
    int extraTargetValue = 0;
    int time = 0;
    std::vector<LevelTask> extraTasks;
    std::vector<LevelSegment> levelSegments;
    engine::AssetRef<TrackRule> trackRule;
    engine::AssetRef<NormalCarSpawnRule> normalCarSpawnRule;
    engine::AssetRef<FixedCarSpawnRule> fixedCarSpawnRule;
    engine::AssetRef<RushCarSpawnRule> rushCarSpawnRule;
    engine::AssetRef<AmbulanceSpawnRule> ambulanceSpawnRule;
    engine::AssetRef<GhostCarSpawnRule> ghostCarSpawnRule;
    engine::AssetRef<RaceCarSpawnRule> raceCarSpawnRule;
    engine::AssetRef<ItemSpawnRule> itemSpawnRule;
    engine::AssetRef<CurveRule> curveRule;
    float recomemendForce = 0;

    // "<enviorment>_<dayTime>", the race scene of the level (e.g. "Desert_Morning").
    std::string sceneName() const;
    void Fields(engine::Archive& a);
};

struct PassLevelChapterRewardVehicleDebris
{
    CarDebrisType carDebrisType = CarDebrisType::CarDebris1;
    int vehicleDebrisNum = 0;
    void Fields(engine::Archive& a);
};

class LevelChapter
{
public:
    int ChapterID = 0; // 1-based, its position in the level data
    int StarCount = 0;
    int NextChapterNeedStar = 0;
    int PassLevelChapterRewardCoins = 0;
    std::vector<::PassLevelChapterRewardVehicleDebris> PassLevelChapterRewardVehicleDebris;
    std::vector<Level> levels; // level n at index n - 1

    void Fields(engine::Archive& a);
};

class LevelData
{
public:
    std::vector<LevelChapter> levelChapters; // chapter n at index n - 1
    Level tutorialLevel;
    std::vector<std::string> tutorialPersonSprite; // portrait sprite names by speaker number
    std::vector<Level> endlessModeLevel;
    float minSpeed = 0, minAccelera = 0, minNitrogenTime = 0, minSheildTime = 0;
    float speedParameter = 0, acceleraParameter = 0, nitrogenParameter = 0, sheildParameter = 0;
    float initialForce = 0;
    float levelDiffcultNum = 0;
    float levelImpossibleNum = 0;

    void Fields(engine::Archive& a);
};
