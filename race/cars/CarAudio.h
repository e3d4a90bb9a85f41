#pragma once
// The player car's sound rig: the clips of the car's own sounds. Minimal for now.

#include "engine/core/Component.h"

class CarAudio : public engine::Component
{
public:
    CarAudio() { _wantsCallbacks = false; }
};
