#pragma once
// The race camera's stored default pose. Minimal for now.

#include "engine/core/Component.h"

class AdjustCamera : public engine::Component
{
public:
    AdjustCamera() { _wantsCallbacks = false; }
    void SetDefaultRotate();
};
