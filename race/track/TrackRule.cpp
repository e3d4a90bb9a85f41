/*
 * Ties the road plan to its archive keys and checks that it has segments and that each one's group
 * can be drawn from.
 */
#include "race/track/TrackRule.h"

#include "engine/assets/AssetManager.h"

void TrackSegment::Fields(engine::Archive& a)
{
    a("current", current);
    a("next", next);
    a("length", length);
}

void TrackRule::Fields(engine::Archive& a)
{
    a("segments", segments);
    a("wrapType", wrapType);
}

std::string TrackRule::Problem() const
{
    if (segments.empty())
        return "has no segments";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string where = "segments[" + std::to_string(i) + "].current";
        if (!segments[i].current)
            return where + " names no track group";
        // The group's message follows the segment's path, as in "segments[2].current has no
        // tracks".
        if (std::string problem = segments[i].current->Problem(); !problem.empty())
            return where + " " + problem;
    }
    return {};
}
