#pragma once
// The recorder that turns a run of the player car into a rival script. Minimal for now: the lane
// the recorded car starts in.

#include "engine/core/Component.h"

class BehaviourRecord : public engine::Component
{
public:
    int startLane = 1;

    BehaviourRecord() { _wantsCallbacks = false; }
    void Fields(engine::Archive& a) override;
};
