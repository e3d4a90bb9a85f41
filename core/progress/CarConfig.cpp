/*
 * Names the archive fields of a car and of the records nested in it. CarConfig::Fields hands whole
 * structs and lists to the archive, and each nested record names its own fields. Nothing is
 * checked or derived here, so ranges and list lengths are left to the code that uses the data.
 */
#include "core/progress/CarConfig.h"

#include "engine/assets/Archive.h"

void CarStat::Fields(engine::Archive& a)
{
    a("acceleration", acceleration);
    a("maxSpeed", maxSpeed);
    a("nitrogenTime", nitrogenTime);
    a("shieldTime", shieldTime);
    // Levels travel beside the values above; neither is worked out from the other here.
    a("curAccelerationLevel", curAccelerationLevel);
    a("curMaxSpeedLevel", curMaxSpeedLevel);
    a("curNitrogenTimeLevel", curNitrogenTimeLevel);
    a("curShieldTimeLevel", curShieldTimeLevel);
    a("specialRate", specialRate);
    a("coolingTime", coolingTime);
    a("health", health);
    a("oilMass", oilMass);
    // The star level, a number. CarConfig has a field with the same key that holds the class grade
    // instead.
    a("carLevel", carLevel);
}

void CarCeiling::Fields(engine::Archive& a)
{
    a("accelerationLevel", accelerationLevel);
    // The key matches the member's spelling letter for letter, and data must use the same; so do
    // the `sheild` keys and `CarIamge` below.
    a("hignSpeedLevel", hignSpeedLevel);
    a("nitrogenLevel", nitrogenLevel);
    a("shieldTimeLevel", shieldTimeLevel);
}

void CarProperty::Fields(engine::Archive& a)
{
    a("highSpeedNum", highSpeedNum);
    a("highSpeedPrice", highSpeedPrice);
    a("accelerationNum", accelerationNum);
    a("accelerationPrice", accelerationPrice);
    a("nitrogenNum", nitrogenNum);
    a("nitrogenPrice", nitrogenPrice);
    a("sheildNum", sheildNum);
    a("sheildPrice", sheildPrice);
}

void CarConfig::Fields(engine::Archive& a)
{
    a("CarName", CarName);
    a("CarNameId", CarNameId);
    a("carId", carId);
    a("UnLockChapter", UnLockChapter);
    a("UnLockLevel", UnLockLevel);
    a("isVideoGive", isVideoGive);
    a("VideoTimeGet", VideoTimeGet);
    a("isShowCar", isShowCar);
    a("carProperties", carProperties);
    a("baseStat", baseStat);
    a("CarIntType", CarIntType);
    a("CarIntLevel", CarIntLevel);
    a("CarImgType", CarImgType);
    a("CarIamge", CarIamge);
    a("ShopCarBg", ShopCarBg);
    a("levelPrefab", levelPrefab);
    a("ShowCarName", ShowCarName);
    a("OpenChestUnlock", OpenChestUnlock);
    a("MaxOilMass", MaxOilMass);
    a("RestSeconds", RestSeconds);
    a("CompoundDebrisNum", CompoundDebrisNum);
    a("carDebristype", carDebristype);
    // The grade from D to S, separate from the star level inside baseStat.
    a("carLevel", carLevel);
    a("carCeilings", carCeilings);
    a("EveryStarLevelDebris", EveryStarLevelDebris);
}
