#pragma once
// The garage scene's component: picks the car the garage shows, plays the garage music, loads the
// model of the car in use and removes the models when the scene ends.

#include "core/config/AudioConfig.h"

#include "engine/core/Component.h"

class CarConfig;

class StartGame : public engine::Component
{
public:
    AudioClipRef audioclip;

    void Fields(engine::Archive& a) override;

    // The car in use for the garage: the stored one when it is owned, else the first owned car
    // (stored in its place), else the stored one as the catalogue has it. Null without a catalogue.
    static CarConfig* OwnedCarInUse();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
};
