#pragma once
// The player car's sound rig: the clips of the car's own sounds, played as one-shots by the effects
// manager, the player car, the camera, the barriers and the traffic spawner.

#include "core/config/AudioConfig.h"
#include "engine/core/Component.h"

class CarAudio : public engine::Component
{
public:
    CarAudio() { _wantsCallbacks = false; }

    AudioClipRef overtake;        // passing a car, and taking off
    AudioClipRef peferctOvertake; // a close pass, over the overtake sound
    AudioClipRef sprint;          // nitro starts
    AudioClipRef crash;           // a hit, or a barrier run into
    AudioClipRef flyBrake;        // landing
    AudioClipRef protectActive;   // the shield comes up
    AudioClipRef protectDeactive; // the shield is lost
    AudioClipRef death;           // the fatal crash
    AudioClipRef brake;           // a stunt spin starts, or the camera's nitro look
    AudioClipRef ambulanceAlert;  // the siren of an ambulance coming from behind

    void Fields(engine::Archive& a) override;
};
