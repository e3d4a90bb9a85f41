#pragma once
// Plays the audio sources of one runtime: advances every playing source on unscaled time (sound
// goes on while the game is paused), keeps the recorder of what was played and, when an output is
// attached (a window's audio device), publishes what sounds to its mixer after every update.

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class AudioSource;

class AudioSystem
{
public:
    void Update(float unscaledDt);

    AudioRecorder& recorder() { return _recorder; }

    // The mixer fed each frame; null for none. The caller keeps it alive while attached.
    void SetOutput(SoftwareMixer* output) { _output = output; }
    SoftwareMixer* output() const { return _output; }
    // Publishes what sounds now to the output, if any (Update does it too).
    void PublishVoices();

    // Engine bookkeeping: a fresh id for a voice that starts.
    std::uint64_t NextVoiceId() { return ++_lastVoiceId; }
    // Engine bookkeeping: a source that has something to play.
    void Track(AudioSource* source);

private:
    std::vector<Ref<AudioSource>> _active;
    AudioRecorder _recorder;
    SoftwareMixer* _output = nullptr;
    std::vector<SoftwareMixer::Voice> _voices;
    std::uint64_t _lastVoiceId = 0;
};

} // namespace engine
