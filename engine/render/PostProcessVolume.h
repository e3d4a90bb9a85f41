#pragma once
// A post-processing volume: a profile of effect overrides applied everywhere (global) or while the
// camera is inside its box, with a weight and a priority. Volumes are blended in rising priority,
// each pulling the values towards its own by its weight.

#include "engine/core/Component.h"
#include "engine/render/VolumeProfile.h"

#include <string>
#include <vector>

namespace engine {

// One volume's share in a blend.
struct VolumeLayer
{
    std::string name; // for log lines
    const VolumeProfile* profile = nullptr;
    float weight = 1.0f;
    int priority = 0;
};

class PostProcessVolume : public Component
{
public:
    PostProcessVolume() { _wantsCallbacks = false; }

    bool isGlobal = true;
    float weight = 1.0f; // 0..1
    int priority = 0;    // higher applies later, over lower
    // The box of a local volume, in the object's space.
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    VolumeProfile profile;

    void Fields(Archive& a) override;

    bool Contains(Vector3 worldPoint) const;

    // Blends the layers (given in creation order; equal priorities apply in that order). Weights
    // outside 0..1 and parameters outside their range are clamped; values that are not numbers are
    // ignored; both are logged once while they stay the same.
    static PostProcessValues Blend(const std::vector<VolumeLayer>& layers);
    // The blend of every enabled volume that applies at a camera standing at `position`.
    static PostProcessValues Evaluate(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
