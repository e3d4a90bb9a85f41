/*
 * Mixes two camera poses into an in-between one and loads or saves the presets. A caller turns
 * elapsed time into a fraction with Progress and hands it to Blend, which does the clamping; bad
 * numbers are rejected on reading.
 */
#include "race/camera/CameraSettings.h"

#include "engine/assets/Archive.h"
#include "engine/core/Math.h"

#include <cmath>

const CameraSetting CameraSetting::init{};

CameraSetting CameraSetting::Blend(const CameraSetting& a, const CameraSetting& b, float t)
{
    // A fraction that is not a number counts as 0, so the result stays at pose a.
    t = std::isnan(t) ? 0.0f : engine::Mathf::Clamp01(t);
    CameraSetting s;
    // The cast truncates, so adding 0.5 rounds ids of 0 or more: halfway from 2 to 3 gives 2.5 +
    // 0.5 = 3.
    s.id = int(engine::Mathf::LerpUnclamped(float(a.id), float(b.id), t) + 0.5f);
    s.elevation = engine::Mathf::LerpUnclamped(a.elevation, b.elevation, t);
    s.dropBehind = engine::Mathf::LerpUnclamped(a.dropBehind, b.dropBehind, t);
    s.fov = engine::Mathf::LerpUnclamped(a.fov, b.fov, t);
    s.targetSpeed = 0.0f;
    s.fadeTime = 0.0f;
    s.xDamp = b.xDamp;
    return s;
}

float CameraSetting::Progress(float elapsed, float fadeTime)
{
    // May exceed 1 once the fade time has passed.
    return fadeTime > 0.0f ? elapsed / fadeTime : 1.0f;
}

std::string CameraSetting::ToString() const
{
    return "dropBehind:" + std::to_string(dropBehind);
}

void CameraSetting::Fields(engine::Archive& a)
{
    a("id", id);
    a("elevation", elevation);
    a("dropBehind", dropBehind);
    a("fov", fov);
    a("targetSpeed", targetSpeed);
    a("fadeTime", fadeTime);
    a("xDamp", xDamp);
    if (a.isReading() && !(std::isfinite(elevation) && std::isfinite(dropBehind) && std::isfinite(fov) &&
                           std::isfinite(fadeTime) && std::isfinite(xDamp)))
        a.Fail("a camera preset needs finite numbers");
    // Both ends are excluded.
    if (a.isReading() && !(fov > 0.0f && fov < 180.0f))
        a.Fail("fov must lie between 0 and 180 degrees");
}

void CameraSettings::Fields(engine::Archive& a)
{
    a("initSpeedCameraSetting", initSpeedCameraSetting);
    a("startSprintCameraSetting", startSprintCameraSetting);
    a("lowSpeedCameraSetting", lowSpeedCameraSetting);
    a("midSpeedCameraSetting", midSpeedCameraSetting);
    a("highSpeedCameraSetting", highSpeedCameraSetting);
    a("flyUpCameraSetting", flyUpCameraSetting);
    a("flyDownCameraSetting", flyDownCameraSetting);
    a("deathCameraSetting", deathCameraSetting);
}
