/*
 * Copies the gesture layer's current fingers, leaving out those that began over the UI if
 * ignoreStartedOverGui is set.
 */
#include "engine/input/FingerFilter.h"

#include "engine/input/TouchGestures.h"

namespace engine {

std::vector<FingerPtr> FingerFilter::GetFingers() const
{
    std::vector<FingerPtr> out;
    for (const auto& f : TouchGestures::Fingers())
        if (!(ignoreStartedOverGui && f->startedOverGui))
            out.push_back(f);
    return out;
}

} // namespace engine
