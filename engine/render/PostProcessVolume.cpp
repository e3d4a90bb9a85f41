/*
 * Keeps a list of the enabled volumes and works out the picture effects for a camera position from
 * it. OnEnable and OnDisable maintain the list; Evaluate picks the volumes that are global or
 * contain the position, turns them into layers in creation order and hands them to Blend. Blend
 * sorts the layers by priority and lets each pull the running result towards its own values, which
 * LayerCheck tests on the way. The problems found in one blend are joined into one message for a
 * latch that all blends share.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"
#include "engine/render/WarningLatch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

// Raw pointers, not owned, in the order of enabling; a volume has to leave through OnDisable
// before it is destroyed.
static std::vector<PostProcessVolume*> s_enabled;
static WarningLatch s_warnings;
static StaticReset s_reset([] {
    s_enabled.clear();
    s_warnings.Clear();
});

ENGINE_REGISTER_COMPONENT(PostProcessVolume);

void PostProcessVolume::Fields(Archive& a)
{
    a("isGlobal", isGlobal);
    a("weight", weight);
    a("priority", priority);
    a("center", center);
    a("size", size);
    a("profile", profile);
}

void PostProcessVolume::OnEnable()
{
    s_enabled.push_back(this);
}

void PostProcessVolume::OnDisable()
{
    std::erase(s_enabled, this);
}

bool PostProcessVolume::Contains(Vector3 worldPoint) const
{
    // Measured in the object's own space, so the box turns with the object. The faces count as
    // inside: with size 1 and center 0, local x may run from -0.5 to 0.5.
    Vector3 local = transform().InverseTransformPoint(worldPoint) - center;
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f &&
           std::fabs(local.z) <= size.z * 0.5f;
}

namespace {

// Checks the values of one layer, collecting what was wrong for a single log line.
class LayerCheck
{
public:
    LayerCheck(ProblemList& problems, const std::string& volume) : _problems(problems), _volume(volume) {}

    // False when the value is to be ignored; clamps it into lo..hi otherwise.
    bool Usable(const char* what, float& value, float lo, float hi)
    {
        if (!std::isfinite(value)) {
            _problems << "; volume '" << _volume << "': " << what << " " << value << " is not a number, ignored";
            return false;
        }
        if (value < lo || value > hi) {
            float clamped = std::clamp(value, lo, hi);
            _problems << "; volume '" << _volume << "': " << what << " " << value << " is outside " << lo << ".." << hi
                      << ", using " << clamped;
            value = clamped;
        }
        return true;
    }

    bool Usable(const char* what, const Color& c)
    {
        // Components are not clamped, so values above 1 pass; a single bad component drops the
        // whole colour.
        if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a))
            return true;
        _problems << "; volume '" << _volume << "': " << what << " is not a number, ignored";
        return false;
    }

private:
    ProblemList& _problems;
    const std::string& _volume;
};

// Moves current by the given share of the gap: from 0.2 towards 1.0 at weight 0.5 gives 0.6. Order
// matters: starting at 0, targets 1 then 0 at 0.5 each leave 0.25.
void Pull(float& current, float target, float weight)
{
    current += (target - current) * weight;
}

} // namespace

PostProcessValues PostProcessVolume::Blend(const std::vector<VolumeLayer>& layers)
{
    std::vector<const VolumeLayer*> ordered;
    for (const VolumeLayer& layer : layers)
        if (layer.profile)
            ordered.push_back(&layer);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const VolumeLayer* a, const VolumeLayer* b) { return a->priority < b->priority; });

    ProblemList problems;
    PostProcessValues out;
    for (const VolumeLayer* layer : ordered) {
        LayerCheck check(problems, layer->name);
        float w = layer->weight;
        // A weight that ends up 0 skips the layer before any effect is made active; -0.5 is
        // clamped to 0 and goes the same way.
        if (!check.Usable("weight", w, 0.0f, 1.0f) || w <= 0.0f)
            continue;
        const VolumeProfile& p = *layer->profile;
        if (p.vignette && p.vignette->active) {
            // Usable clamps in place, so it is given a copy and the volume's profile keeps its
            // stored values.
            Vignette v = *p.vignette;
            out.vignette.active = true;
            if (check.Usable("vignette colour", v.color))
                out.vignette.color = Color::Lerp(out.vignette.color, v.color, w);
            if (check.Usable("vignette intensity", v.intensity, 0.0f, 1.0f))
                Pull(out.vignette.intensity, v.intensity, w);
            if (check.Usable("vignette smoothness", v.smoothness, 0.01f, 1.0f))
                Pull(out.vignette.smoothness, v.smoothness, w);
        }
        if (p.chromaticAberration && p.chromaticAberration->active) {
            ChromaticAberration c = *p.chromaticAberration;
            out.chromaticAberration.active = true;
            if (check.Usable("chromatic aberration intensity", c.intensity, 0.0f, 1.0f))
                Pull(out.chromaticAberration.intensity, c.intensity, w);
        }
        if (p.colorAdjustments && p.colorAdjustments->active) {
            ColorAdjustments c = *p.colorAdjustments;
            out.colorAdjustments.active = true;
            if (check.Usable("saturation", c.saturation, -100.0f, 100.0f))
                Pull(out.colorAdjustments.saturation, c.saturation, w);
            if (check.Usable("post exposure", c.postExposure, -20.0f, 20.0f))
                Pull(out.colorAdjustments.postExposure, c.postExposure, w);
        }
    }
    std::string text = problems.str();
    // A blend without problems resets the latch, so the same trouble is logged again if it comes
    // back.
    if (text.empty())
        s_warnings.Clear();
    else
        s_warnings.Report("PostProcessVolume:" + text.substr(1));
    return out;
}

PostProcessValues PostProcessVolume::Evaluate(Vector3 position)
{
    // Sorting a copy leaves the shared list alone. Creation order makes equal priorities blend
    // alike however the volumes were switched on and off.
    std::vector<PostProcessVolume*> volumes = s_enabled;
    std::sort(volumes.begin(), volumes.end(), [](const PostProcessVolume* a, const PostProcessVolume* b) {
        return a->CreationIndex() < b->CreationIndex();
    });
    std::vector<VolumeLayer> layers;
    for (PostProcessVolume* v : volumes)
        if (v->isGlobal || v->Contains(position))
            layers.push_back({v->name(), &v->profile, v->weight, v->priority});
    return Blend(layers);
}

} // namespace engine
