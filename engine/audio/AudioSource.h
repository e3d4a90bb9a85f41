#pragma once
// Plays clips from a scene object: the looping music and engine sounds, and one-shot effects routed to
// mixer groups. It keeps the play position and reports to the audio system's recorder; with an output
// the audio system hands what it plays to the mixer each frame.
// The position advances by pitch x unscaled frame time from the frame after Play; a non-looping clip
// stops at its end. Disabling the component stops it; enabling it plays the clip when playOnAwake.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component
{
public:
    static constexpr float MAX_PITCH = 3.0f;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f; // 0 flat, 1 fully positional
    float minDistance = 1.0f;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup; // null: the default output

    AudioSource() { _wantsCallbacks = false; }

    // "clip" is a clip address and "mixer" a mixer address whose group "outputAudioMixerGroup"
    // (a full path, "Master" when omitted) the source plays through.
    void Fields(Archive& a) override;

    float volume() const { return _volume; }
    // 0..1; not a number or negative is taken as 0 with a warning, above 1 as 1.
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    // 0..MAX_PITCH; not a number is taken as 1 and negative as 0, with a warning.
    void SetPitch(float pitch);

    bool isPlaying() const;
    float time() const { return float(_time); }

    // Starts the clip from the beginning (a warning and nothing else without a clip or when inactive).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays, at volume x volumeScale; isPlaying holds while it sounds.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice
    {
        double remaining; // clip seconds
        std::uint64_t startFrame;
        std::uint64_t id;
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
    };

    void Advance(double seconds, std::uint64_t frame);
    // What sounds now, through the output group's gain and pitch; nothing while paused.
    void CollectVoices(std::vector<SoftwareMixer::Voice>& out) const;
    bool HasVoices() const { return _playing || !_oneShots.empty(); }
    bool CanPlay(const std::shared_ptr<AudioClip>& c, const char* what) const;
    void Report(AudioEventType type, const AudioClip* c, float volume) const;

    float _volume = 1.0f;
    float _pitch = 1.0f;
    double _time = 0.0;
    bool _playing = false; // the main clip, paused or not
    bool _paused = false;
    std::uint64_t _startFrame = 0;
    std::uint64_t _voiceId = 0;
    std::vector<Voice> _oneShots;
};

} // namespace engine
