#pragma once
// Picks the fingers a control reacts to from the gesture layer, such as every finger that did not
// touch down over the UI.

#include "engine/input/Finger.h"

#include <vector>

namespace engine {

class FingerFilter
{
public:
    bool ignoreStartedOverGui = true;

    FingerFilter() = default;
    explicit FingerFilter(bool ignoreStartedOverGui_) : ignoreStartedOverGui(ignoreStartedOverGui_) {}

    // The fingers that are down now and pass, in touch-down order.
    std::vector<FingerPtr> GetFingers() const;
};

} // namespace engine
