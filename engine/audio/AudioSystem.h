#pragma once
// Plays the audio sources of one runtime: advances every playing source on unscaled time (sound
// goes on while the game is paused) and keeps the recorder of what was played.

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class AudioSource;

class AudioSystem
{
public:
    void Update(float unscaledDt);

    AudioRecorder& recorder() { return _recorder; }

    // Engine bookkeeping: a source that has something to play.
    void Track(AudioSource* source);

private:
    std::vector<Ref<AudioSource>> _active;
    AudioRecorder _recorder;
};

} // namespace engine
