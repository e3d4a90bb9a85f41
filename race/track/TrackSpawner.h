#pragma once
// Lays the road ahead of the player car. Minimal for now: Init reports the road as laid on the next frame.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

class TrackSpawner : public engine::Component
{
public:
    // Builds the road, then calls `onComplted`; the routine ends either way, so a caller that
    // awaits it and was not called back knows the road could not be built.
    engine::Routine Init(std::function<void()> onComplted, bool isPrePlace);
};
