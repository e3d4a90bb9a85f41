#pragma once
// A checkpoint across the road: a player-type car (rivals included) passing it in its lane counts it
// and extends its streak; passing in another lane breaks the streak. It stays on the road.

#include "race/items/ItemTrigger.h"

#include "core/config/AudioConfig.h"

class Checkpoint : public ItemTrigger
{
public:
    AudioClipRef passAudioClip;
    AudioClipRef unpassAudioClip;
    bool istrigger = false; // passed in its lane at least once

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};
