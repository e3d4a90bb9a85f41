#include "core/progress/CarConfig.h"

#include "engine/assets/Archive.h"

void CarStat::Fields(engine::Archive& a)
{
    a("acceleration", acceleration);
    a("maxSpeed", maxSpeed);
    a("nitrogenTime", nitrogenTime);
    a("shieldTime", shieldTime);
    a("curAccelerationLevel", curAccelerationLevel);
    a("curMaxSpeedLevel", curMaxSpeedLevel);
    a("curNitrogenTimeLevel", curNitrogenTimeLevel);
    a("curShieldTimeLevel", curShieldTimeLevel);
    a("specialRate", specialRate);
    a("coolingTime", coolingTime);
    a("health", health);
    a("carLevel", carLevel);
}

void CarCeiling::Fields(engine::Archive& a)
{
    a("accelerationLevel", accelerationLevel);
    a("hignSpeedLevel", hignSpeedLevel);
    a("nitrogenLevel", nitrogenLevel);
    a("shieldTimeLevel", shieldTimeLevel);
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
    a("baseStat", baseStat);
    a("CarImgType", CarImgType);
    a("CarIamge", CarIamge);
    a("ShopCarBg", ShopCarBg);
    a("levelPrefab", levelPrefab);
    a("ShowCarName", ShowCarName);
    a("CompoundDebrisNum", CompoundDebrisNum);
    a("carDebristype", carDebristype);
    a("carLevel", carLevel);
    a("carCeilings", carCeilings);
    a("EveryStarLevelDebris", EveryStarLevelDebris);
}
