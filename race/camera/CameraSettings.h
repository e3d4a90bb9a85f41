#pragma once
// The race camera's framing presets: how high above and how far behind the car it sits, its field
// of view and how long it takes to blend into each pose.

#include <string>

namespace engine {
class Archive;
}

struct CameraSetting
{
    int id = 0;
    float elevation = 9.8f;
    float dropBehind = 10.6f;
    float fov = 67.0f;
    float targetSpeed = 0.0f; // not read by the camera
    float fadeTime = 1.0f;    // seconds to blend into this pose; 0 or less blends at once
    float xDamp = 0.0f;       // smoothing time of the sideways follow; 0 or less takes the default

    static const CameraSetting init;

    // The pose `t` (clamped to 0..1) of the way from a to b. Heights, distances and fields of view
    // are linear, the id is rounded half up, the timing fields are 0 and the sideways damping is b's.
    static CameraSetting Blend(const CameraSetting& a, const CameraSetting& b, float t);
    // How far into a blend of `fadeTime` seconds `elapsed` seconds are: 1 for a fade time of 0 or less.
    static float Progress(float elapsed, float fadeTime);

    std::string ToString() const;
    void Fields(engine::Archive& a);
};

class CameraSettings
{
public:
    CameraSetting initSpeedCameraSetting;
    CameraSetting startSprintCameraSetting;
    CameraSetting lowSpeedCameraSetting;
    CameraSetting midSpeedCameraSetting;
    CameraSetting highSpeedCameraSetting;
    CameraSetting flyUpCameraSetting;
    CameraSetting flyDownCameraSetting;
    CameraSetting deathCameraSetting;

    void Fields(engine::Archive& a);
};
