#pragma once
// The player car's sound rig: the clips of the car's own sounds. Minimal for now.

#include "core/config/AudioConfig.h"
#include "engine/core/Component.h"

class CarAudio : public engine::Component
{
public:
    CarAudio() { _wantsCallbacks = false; }

    AudioClipRef ambulanceAlert; // the siren of an ambulance coming from behind

    void Fields(engine::Archive& a) override;
};
