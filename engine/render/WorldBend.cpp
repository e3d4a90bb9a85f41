/*
 * Enabled bends form a list whose last entry is the active one, so disabling it brings back the
 * one enabled before it. The active bend's fields are checked into a parameter set, and a point is
 * then shifted along x and y by the square of its z distance from the origin.
 */
#include "engine/render/WorldBend.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace engine {

static std::vector<WorldBend*> s_enabled;
static StaticReset s_reset([] { s_enabled.clear(); });

ENGINE_REGISTER_COMPONENT(WorldBend);

void WorldBend::Fields(Archive& a)
{
    a("horizontalBend", horizontalBend);
    a("verticalBend", verticalBend);
    a("bendDistance", bendDistance);
    a("pivot", pivot);
}

void WorldBend::OnEnable()
{
    s_enabled.push_back(this);
}

void WorldBend::OnDisable()
{
    std::erase(s_enabled, this);
}

WorldBend* WorldBend::Active()
{
    return s_enabled.empty() ? nullptr : s_enabled.back();
}

WorldBendParameters WorldBend::Parameters() const
{
    ProblemList problems;
    WorldBendParameters p;
    const Transform* around = pivot ? pivot.get() : &transform();
    p.origin = around->position();
    p.horizontal = horizontalBend;
    p.vertical = verticalBend;
    p.bendDistance = bendDistance;
    if (!std::isfinite(p.horizontal)) {
        problems << "; horizontal bend " << horizontalBend << " is not a number, using 0";
        p.horizontal = 0.0f;
    }
    if (!std::isfinite(p.vertical)) {
        problems << "; vertical bend " << verticalBend << " is not a number, using 0";
        p.vertical = 0.0f;
    }
    // The finite test is needed as well: NaN <= 0 is false, and infinity is above 0.
    if (!std::isfinite(p.bendDistance) || p.bendDistance <= 0.0f) {
        problems << "; bend distance " << bendDistance << " is not above 0, using " << DEFAULT_BEND_DISTANCE;
        p.bendDistance = DEFAULT_BEND_DISTANCE;
    }
    // Each problem starts with "; ", so dropping one character leaves the space after the colon.
    // Clearing on a good result lets the same problem be logged again if it returns.
    std::string text = problems.str();
    if (text.empty())
        _warnings.Clear();
    else
        _warnings.Report("WorldBend '" + name() + "':" + text.substr(1));
    return p;
}

Vector3 WorldBend::BendPoint(Vector3 world, const WorldBendParameters& p)
{
    // Written as a negation so that NaN also returns the point unchanged.
    if (!(p.bendDistance > 0.0f))
        return world;
    // With distance 100 and horizontal bend 8, a point 50 ahead gives 0.5, squared 0.25, so it
    // moves 2 along x. A point 50 behind moves just as far.
    float ahead = (world.z - p.origin.z) / p.bendDistance;
    float k = ahead * ahead;
    return {world.x + p.horizontal * k, world.y + p.vertical * k, world.z};
}

} // namespace engine
