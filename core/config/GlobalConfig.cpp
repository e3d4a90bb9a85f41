/*
 * Names the members of the tuning data for an engine::Archive and derives the lane spacing from
 * them. The Fields functions pass the archive pairs of a key string and the member of the same
 * name; LaneInfo and NitroConfig have Fields of their own for their inner keys. laneWidht is
 * computed from the lanes and is not among the keys, so the lanes must be filled before it is
 * called.
 */
#include "core/config/GlobalConfig.h"

#include "core/config/ConfigError.h"
#include "engine/assets/Archive.h"

#include <cmath>

// The key is a string apart from the member, so renaming the member alone leaves the key as it
// was.
void LaneInfo::Fields(engine::Archive& a)
{
    a("position", position);
    a("speedLimit", speedLimit);
}

void NitroConfig::Fields(engine::Archive& a)
{
    a("overtake", overtake);
    a("perfectOvertake", perfectOvertake);
    a("fly", fly);
    a("specialOnGround", specialOnGround);
    a("specialOnAir", specialOnAir);
    a("hitCar", hitCar);
    a("hitObstacle", hitObstacle);
}

// Distance between the first two lanes, worked out anew on each call, so it follows any change to
// lanes. Further lanes and oppositeLanes have no part in it.
float GlobalConfig::laneWidht() const
{
    // With fewer than two lanes there is no distance, and lanes[1] would read past the end.
    if (lanes.size() < 2)
        throw ConfigError("GlobalConfig: laneWidht needs two lanes, there are " + std::to_string(lanes.size()));
    // The absolute value makes the order of the two lanes irrelevant: positions -3.5 and 0 give
    // 3.5 either way round.
    return std::fabs(lanes[0].position - lanes[1].position);
}

// A member without a line here is not handed to the archive, so a new setting needs both a member
// and a line. Ranges are not checked in this function; values pass as they are.
void GlobalConfig::Fields(engine::Archive& a)
{
    a("turnTime", turnTime);
    a("turnStopDistance", turnStopDistance);
    a("rotateAngle", rotateAngle);
    a("viewTrackCount", viewTrackCount);
    a("outOfViewDistance", outOfViewDistance);
    a("hearChangeLanesSoundDistance", hearChangeLanesSoundDistance);
    a("securicarHp", securicarHp);
    a("endlessModeOvertakeAddTime", endlessModeOvertakeAddTime);
    a("endlessModeGetRewardCoefficient", endlessModeGetRewardCoefficient);
    // laneWidht needs at least two entries in this list; the count is tested there and not here.
    a("lanes", lanes);
    a("oppositeLanes", oppositeLanes);
    a("rotateTimePercent", rotateTimePercent);
    // An impact force is three separate keys, not one vector; the nitroImpactForce and
    // ohterCarImpactForce groups follow the same pattern.
    a("impactForceX", impactForceX);
    a("impactForceY", impactForceY);
    a("impactForceZ", impactForceZ);
    a("nitroImpactForceX", nitroImpactForceX);
    a("nitroImpactForceY", nitroImpactForceY);
    a("nitroImpactForceZ", nitroImpactForceZ);
    a("nitroHitScaleTime", nitroHitScaleTime);
    a("scalingTime", scalingTime);
    // The spelling is part of the key. It matches the member here, as it does in nearestDistacne,
    // specailCooldownTime and ohterCarImpactForceX; another spelling in the string would be a
    // different key.
    a("carSpawnMinDistacne", carSpawnMinDistacne);
    a("despawnDistance", despawnDistance);
    a("zSpeedRate", zSpeedRate);
    a("raceCarZDistance", raceCarZDistance);
    a("nearestDistacne", nearestDistacne);
    a("nearestSlopeDistacne", nearestSlopeDistacne);
    a("perfectOvertakeDistance", perfectOvertakeDistance);
    a("overtakeDistance", overtakeDistance);
    a("getPointSpeed", getPointSpeed);
    a("highSpeedPointRage", highSpeedPointRage);
    a("specialParam1", specialParam1);
    a("specialParam2", specialParam2);
    a("magnetDistance", magnetDistance);
    a("coinFollowMoveDelta", coinFollowMoveDelta);
    a("maxSpeed", maxSpeed);
    // One key covers the whole nitro block, unlike the single settings around it.
    a("nitroConfig", nitroConfig);
    a("introTime", introTime);
    a("deathHitScaleTime", deathHitScaleTime);
    a("endTimeScale", endTimeScale);
    a("shineFreq", shineFreq);
    a("vincibleTime", vincibleTime);
    a("hitSlopePauseTime", hitSlopePauseTime);
    a("turnViewDistance", turnViewDistance);
    a("spawnSlopeDistance", spawnSlopeDistance);
    a("useSmallSprintCameraRate", useSmallSprintCameraRate);
    a("smallSprintSpeedRate", smallSprintSpeedRate);
    a("turnAlertTime", turnAlertTime);
    a("specailCooldownTime", specailCooldownTime);
    a("smallSprintColorRate", smallSprintColorRate);
    a("viewItemDistance", viewItemDistance);
    a("ohterCarImpactForceX", ohterCarImpactForceX);
    a("ohterCarImpactForceY", ohterCarImpactForceY);
    a("ohterCarImpactForceZ", ohterCarImpactForceZ);
    a("hitMoveTime", hitMoveTime);
    a("hitSlideMoveTime", hitSlideMoveTime);
    a("hitFlyY", hitFlyY);
    a("hitFlyX", hitFlyX);
    a("hitNitroFlyX", hitNitroFlyX);
    a("hitJumpFlyY", hitJumpFlyY);
    a("hitJumpFlyTime", hitJumpFlyTime);
    a("hitJumpFlyX", hitJumpFlyX);
    a("hitFlyTime", hitFlyTime);
    a("hitFlyEase", hitFlyEase);
    a("cameraBoundOffset", cameraBoundOffset);
    a("crashAccelerationTime", crashAccelerationTime);
    a("baseAcceleration", baseAcceleration);
    a("limitSpeed", limitSpeed);
    a("flyLandedTime", flyLandedTime);
    a("maxChargeValue", maxChargeValue);
    a("everyChargeValue", everyChargeValue);
    a("hitDecressChargeValue", hitDecressChargeValue);
    a("horDragMoveDistance", horDragMoveDistance);
    a("jumpTurnTime", jumpTurnTime);
    a("jumpPower", jumpPower);
    a("jumpUpTime", jumpUpTime);
    a("jumpDownTime", jumpDownTime);
    a("engineAudioPitchRate", engineAudioPitchRate);
    a("engineMinPitch", engineMinPitch);
    a("engineMaxPitch", engineMaxPitch);
    a("initCarPosZ", initCarPosZ);
    a("ghostCarZOffset", ghostCarZOffset);
    // The dynamicOvertake settings have their own keys, apart from perfectOvertakeDistance and
    // overtakeDistance above, so a change to those does not carry over here.
    a("dynamicOvertakeSpeed", dynamicOvertakeSpeed);
    a("dynamicOvertakeDistance", dynamicOvertakeDistance);
    a("dynamicOvertakeDistanceRate", dynamicOvertakeDistanceRate);
    a("cameraInitSprintTime", cameraInitSprintTime);
    a("vignetteIntensity", vignetteIntensity);
    a("vignetteSmoothness", vignetteSmoothness);
    a("raceCameraTimeline", raceCameraTimeline);
}
