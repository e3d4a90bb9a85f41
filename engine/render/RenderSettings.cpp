/*
 * Computes how much of a surface shows through fog at a distance, and gathers the full-screen
 * passes to draw for a camera. Both read the public settings afresh on each call; bad fog values
 * are replaced in locals only, so the settings themselves stay as they were set.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Guard.h"
#include "engine/core/ProblemList.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

float RenderSettings::FogFactor(float distance) const
{
    if (!fog)
        return 1.0f;
    ProblemList problems;
    if (!std::isfinite(distance) || distance < 0.0f)
        distance = 0.0f;
    float factor = 1.0f;
    if (fogMode == FogMode::Linear) {
        float start = fogStartDistance, end = fogEndDistance;
        if (!std::isfinite(start) || !std::isfinite(end)) {
            problems << "; linear fog range " << start << ".." << end << " is not a number, using 0..300";
            start = 0.0f;
            end = 300.0f;
        } else if (end <= start) {
            // An empty or inverted range fogs everything from its start on.
            problems << "; linear fog ends at " << end << ", not beyond its start " << start;
        }
        // With the range 0..300, distance 75 gives 225 / 300 = 0.75. An end not beyond the start
        // would divide by zero or flip the sign, so it becomes a hard step at the start.
        factor = end > start ? (end - distance) / (end - start) : (distance < start ? 1.0f : 0.0f);
    } else {
        float density = fogDensity;
        if (!std::isfinite(density) || density < 0.0f) {
            problems << "; fog density " << fogDensity << " is not a number of 0 or more, using 0";
            density = 0.0f;
        }
        float x = density * distance;
        factor = fogMode == FogMode::Exponential ? std::exp(-x) : std::exp(-x * x);
    }
    std::string text = problems.str();
    if (text.empty())
        _warnings.Clear();
    else
        _warnings.Report("RenderSettings:" + text.substr(1));
    return std::clamp(factor, 0.0f, 1.0f);
}

std::vector<const FullScreenPass*> RenderSettings::PreparePasses(const Camera& camera)
{
    std::vector<FullScreenPass*> due;
    for (FullScreenPass& pass : fullScreenPasses)
        if (pass.enabled && pass.material)
            due.push_back(&pass);
    std::stable_sort(due.begin(), due.end(),
                     [](const FullScreenPass* a, const FullScreenPass* b) { return a->order < b->order; });
    std::vector<const FullScreenPass*> out;
    for (FullScreenPass* pass : due) {
        // The material is shared, so what prepare sets lasts until the next camera's call; draw
        // one camera's passes before preparing another's.
        if (pass->prepare)
            Guarded("full-screen pass '" + pass->name + "'", [&] { pass->prepare(camera, *pass->material); });
        out.push_back(pass);
    }
    return out;
}

} // namespace engine
