#pragma once
// The object of a one-shot sound. Once its sound has ended the object is put away, inactive in its
// scene, and the next one-shot of that scene takes it rather than a new object; it goes with its scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
}

class OneShotSound : public engine::Component
{
public:
    // An active one-shot at `position` in the active scene whose source is stopped, without a clip or
    // group and with the default volume, pitch, loop and mute: a put-away one of that scene, or a new one.
    static OneShotSound* Take(engine::Vector3 position);

    engine::AudioSource& source() const { return *_source; }

    // Put away once its sound has ended; otherwise the object stays until its scene unloads.
    bool putAwayWhenDone = false;

protected:
    void Update() override;

private:
    void PutAway();

    engine::AudioSource* _source = nullptr;
};
