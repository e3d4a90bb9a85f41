/*
 * Scores a car that drives into the checkpoint by comparing its lane with the checkpoint's own,
 * then plays the matching sound there.
 */
#include "race/items/Checkpoint.h"

#include "race/cars/PlayerCarController.h"

#include "core/audio/AudioUtility.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Checkpoint);

void Checkpoint::Fields(engine::Archive& a)
{
    ItemTrigger::Fields(a);
    a("passAudioClip", passAudioClip);
    a("unpassAudioClip", unpassAudioClip);
}

void Checkpoint::OnCarEnter(CarController* carController)
{
    auto* car = dynamic_cast<PlayerCarController*>(carController);
    // The cast drops traffic and a null controller. The base OnCarEnter is not called, so neither
    // the usual pickup effect nor its sound is added.
    if (!car)
        return;
    engine::Log::Info("pass checkpoint");
    const AudioClipRef* clip = &unpassAudioClip;
    if (car->curLaneIndex() == curLaneIndex) {
        istrigger = true;
        ++car->reachedCheckpoint;
        ++car->continuePassCheckpoint;
        clip = &passAudioClip;
    } else {
        car->continuePassCheckpoint = 0;
    }
    if (!clip->empty())
        AudioUtility::CreateSFX(*clip, transform().position(), AudioGroups::Pickup, 0.0f, 1.0f, false);
}
