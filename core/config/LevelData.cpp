/*
 * Maps the level records to named archive entries, one Fields method per type. The chapters hold
 * levels, and the levels hold tasks and segments, so the nesting of the records is also the
 * nesting of the data. Each entry name equals its member's spelling, odd ones such as "enviorment"
 * included; changing a quoted name changes the key under which the data is looked up.
 */
#include "core/config/LevelData.h"

#include "engine/assets/Archive.h"

void LevelTask::Fields(engine::Archive& a)
{
    a("model", model);
    a("targetValue", targetValue);
    a("extraTargetValue", extraTargetValue);
}

void LevelSegment::Fields(engine::Archive& a)
{
    a("length", length);
    a("time", time);
}

// Joins the value names from the enum tables, so City with Night gives "City_Night". Renaming a
// value there also changes the scene name asked for.
std::string Level::sceneName() const
{
    return std::string(engine::EnumName(enviorment)) + "_" + std::string(engine::EnumName(dayTime));
}

void Level::Fields(engine::Archive& a)
{
    a("levelId", levelId);
    a("levelIndex", levelIndex);
    a("model", model);
    a("enviorment", enviorment);
    a("dayTime", dayTime);
    a("levelType", levelType);
    a("distance", distance);
    a("targetValue", targetValue);
    a("extraTargetValue", extraTargetValue);
    a("time", time);
    a("extraTasks", extraTasks);
    a("levelSegments", levelSegments);
    // From here to curveRule the members are asset references, so a level carries which rules it
    // uses and not the rules themselves.
    a("trackRule", trackRule);
    a("normalCarSpawnRule", normalCarSpawnRule);
    a("fixedCarSpawnRule", fixedCarSpawnRule);
    a("rushCarSpawnRule", rushCarSpawnRule);
    a("ambulanceSpawnRule", ambulanceSpawnRule);
    a("ghostCarSpawnRule", ghostCarSpawnRule);
    a("raceCarSpawnRule", raceCarSpawnRule);
    a("itemSpawnRule", itemSpawnRule);
    a("curveRule", curveRule);
    a("recomemendForce", recomemendForce);
}

void PassLevelChapterRewardVehicleDebris::Fields(engine::Archive& a)
{
    a("carDebrisType", carDebrisType);
    a("vehicleDebrisNum", vehicleDebrisNum);
}

void LevelChapter::Fields(engine::Archive& a)
{
    a("ChapterID", ChapterID);
    a("StarCount", StarCount);
    a("NextChapterNeedStar", NextChapterNeedStar);
    a("PassLevelChapterRewardCoins", PassLevelChapterRewardCoins);
    // The member has the same name as its element type, which is why the header writes the type
    // with a leading "::".
    a("PassLevelChapterRewardVehicleDebris", PassLevelChapterRewardVehicleDebris);
    a("levels", levels);
}

void LevelData::Fields(engine::Archive& a)
{
    a("levelChapters", levelChapters);
    a("tutorialLevel", tutorialLevel);
    a("tutorialPersonSprite", tutorialPersonSprite);
    a("endlessModeLevel", endlessModeLevel);
    a("minSpeed", minSpeed);
    a("minAccelera", minAccelera);
    a("minNitrogenTime", minNitrogenTime);
    a("minSheildTime", minSheildTime);
    a("speedParameter", speedParameter);
    a("acceleraParameter", acceleraParameter);
    a("nitrogenParameter", nitrogenParameter);
    a("sheildParameter", sheildParameter);
    a("initialForce", initialForce);
    a("levelDiffcultNum", levelDiffcultNum);
    a("levelImpossibleNum", levelImpossibleNum);
}
