#pragma once
// The race tuning asset: lanes, speeds, forces, timings, distances, nitro amounts, camera and HUD
// values. Held by the race manager and read by every race component through it.

#include "core/config/MinMax.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

// Centre x of a lane; the speed limit is not read.
struct LaneInfo
{
    float position = 0;
    float speedLimit = 0;
    void Fields(engine::Archive& a);
};

// Nitro gauge gained per action.
struct NitroConfig
{
    int overtake = 0;
    int perfectOvertake = 0;
    int fly = 0;
    int specialOnGround = 0;
    int specialOnAir = 0;
    int hitCar = 0;
    int hitObstacle = 0;
    void Fields(engine::Archive& a);
};

class GlobalConfig
{
public:
    // Seconds of the level map's entry animations and of the progress-bar tween after a result.
    static constexpr float levelInAnimTime = 0.5f;
    static constexpr float levelItemOutAnimTime = 1.3f;
    static constexpr float levelItemInAnimTime = 0.8f;
    static constexpr float progressTime = 0.9f;

    float turnTime = 0.3f;
    float turnStopDistance = 0.1f;
    float rotateAngle = 15;
    int viewTrackCount = 10;
    float outOfViewDistance = 160;
    float hearChangeLanesSoundDistance = 160;
    int securicarHp = 5;
    float endlessModeOvertakeAddTime = 0.1f;
    std::vector<float> endlessModeGetRewardCoefficient;
    std::vector<LaneInfo> lanes;
    std::vector<LaneInfo> oppositeLanes;
    float rotateTimePercent = 0.3f;
    float impactForceX = 50, impactForceY = 50, impactForceZ = 1000;
    float nitroImpactForceX = 600, nitroImpactForceY = 5000, nitroImpactForceZ = 800;
    float nitroHitScaleTime = 0.5f;
    float scalingTime = 1;
    float carSpawnMinDistacne = 30;
    float despawnDistance = 30;
    float zSpeedRate = 1.414f;
    float raceCarZDistance = 25;
    float nearestDistacne = 2;
    float nearestSlopeDistacne = 60;
    float perfectOvertakeDistance = 5;
    float overtakeDistance = 7;
    MinMaxFloat getPointSpeed;
    float highSpeedPointRage = 1.4f;
    float specialParam1 = 0.5f, specialParam2 = 1.5f;
    float magnetDistance = 30;
    float coinFollowMoveDelta = 1;
    float maxSpeed = 220;
    NitroConfig nitroConfig;
    float introTime = 3;
    float deathHitScaleTime = 0.1f;
    float endTimeScale = 0.8f;
    float shineFreq = 45;
    float vincibleTime = 5;
    float hitSlopePauseTime = 0.3f;
    float turnViewDistance = 100;
    float spawnSlopeDistance = 45;
    float useSmallSprintCameraRate = 0.05f;
    float smallSprintSpeedRate = 1.1f;
    float turnAlertTime = 3;
    float specailCooldownTime = 10;
    float smallSprintColorRate = 0.25f;
    float viewItemDistance = 300;
    float ohterCarImpactForceX = 5000, ohterCarImpactForceY = 600, ohterCarImpactForceZ = 500;
    float hitMoveTime = 0.2f;
    float hitSlideMoveTime = 0.1f;
    float hitFlyY = 5, hitFlyX = 3;
    float hitNitroFlyX = 5;
    float hitJumpFlyY = 5, hitJumpFlyTime = 0.3f;
    float hitJumpFlyX = 3;
    float hitFlyTime = 0.1f;
    engine::EaseType hitFlyEase = engine::EaseType::Linear;
    float cameraBoundOffset = 2;
    float crashAccelerationTime = 1.5f;
    float baseAcceleration = 20;
    float limitSpeed = 70;
    float flyLandedTime = 2;
    int maxChargeValue = 900;
    int everyChargeValue = 100;
    int hitDecressChargeValue = 150;
    float horDragMoveDistance = 2;
    float jumpTurnTime = 0.1f;
    float jumpPower = 30, jumpUpTime = 1, jumpDownTime = 1;
    float engineAudioPitchRate = 0.1f;
    float engineMinPitch = 1, engineMaxPitch = 2;
    float initCarPosZ = 7.91f;
    float ghostCarZOffset = 10;
    float dynamicOvertakeSpeed = 60, dynamicOvertakeDistance = 15, dynamicOvertakeDistanceRate = 0.2f;
    float cameraInitSprintTime = 3;
    float vignetteIntensity = 0.417f, vignetteSmoothness = 0.219f;
    std::string raceCameraTimeline; // address of the intro sequence

    // |x of lane 0 - x of lane 1|; a ConfigError with fewer than two lanes.
    float laneWidht() const;

    void Fields(engine::Archive& a);
};
