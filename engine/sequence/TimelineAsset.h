#pragma once
// A sequence as data, loaded by address: tracks laid on one time line of `duration` seconds.
// Targets are scene paths, looked up below the playing object first and then in the scenes; an
// empty path is the playing object itself.
//
//     {"duration": 3,
//      "cameraShots": [{"start": 0, "end": 1.5, "camera": "CameraRig/StartCam",
//                       "offsetFrom": [3, 2.5, 7], "offsetTo": [-3, 2, 6]}],
//      "animations": [{"time": 0, "target": "Banner", "clip": "Wave"}],
//      "transforms": [{"target": "Crane", "keys": [{"time": 0, "position": [0, 5, 0], "rotation": [10, 0, 0]}]}],
//      "events": [{"time": 1.5, "target": "CameraRig", "name": "LookTargetAtLane", "intParameter": 0}]}

#include "engine/assets/Archive.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A virtual camera live for [start, end): enabled there and off outside. With both offsets its
// follow offset runs linearly from one to the other over the shot.
struct CameraShot
{
    float start = 0.0f;
    float end = 0.0f;
    std::string camera;
    std::optional<Vector3> offsetFrom;
    std::optional<Vector3> offsetTo;

    void Fields(Archive& a);
};

// Plays a clip of the target's clip animation at a time.
struct AnimationKey
{
    float time = 0.0f;
    std::string target;
    std::string clip;

    void Fields(Archive& a);
};

struct TransformKey
{
    float time = 0.0f;
    Vector3 position;
    Vector3 rotation; // local Euler angles, degrees

    void Fields(Archive& a);
};

// The target's local pose, interpolated between keys and held outside them.
struct TransformTrack
{
    std::string target;
    std::vector<TransformKey> keys;

    void Fields(Archive& a);
};

// A message with an int sent to the target's components (as clip events are) when play passes it.
struct SequenceEvent
{
    float time = 0.0f;
    std::string target;
    std::string name;
    int intParameter = 0;

    void Fields(Archive& a);
};

struct TimelineAsset
{
    float duration = 0.0f;
    std::vector<CameraShot> cameraShots;
    std::vector<AnimationKey> animations;
    std::vector<TransformTrack> transforms;
    std::vector<SequenceEvent> events;

    // Checks what the reader cannot: times inside 0..duration, shots that end after they start,
    // keys in time order, names given. Throws AssetError naming the file and key.
    void Fields(Archive& a);
};

} // namespace engine
