/*
 * Keeps the play state of one main clip and its overlapping one-shots, and turns that state into
 * voices for the software mixer. Play and PlayOneShot register the source with the audio system,
 * which then calls Advance to move the positions and CollectVoices to read them. The pause flag,
 * pitch and output group are shared by the main clip and the one-shots. Starts, stops, pauses,
 * resumes, the main clip's end and one-shots are recorded through Report, which needs a current
 * Runtime.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Fields(Archive& a)
{
    // Volume and pitch are checked here, not by their setters: a template's source has no object
    // to name in a warning yet.
    auto ranged = [&a](const char* key, float& value, float max) {
        a(key, value);
        // The range test is negated so that NaN, which fails both comparisons, is refused just
        // like 1.5 or -1 for a volume.
        if (a.isReading() && !(value >= 0 && value <= max)) {
            char text[64];
            std::snprintf(text, sizeof text, "%g is outside 0..%g", double(value), double(max));
            Archive::KeyScope scope(a, key);
            a.Fail(text);
        }
    };
    a("clip", clip);
    a("loop", loop);
    a("mute", mute);
    a("playOnAwake", playOnAwake);
    ranged("volume", _volume, 1.0f);
    ranged("pitch", _pitch, MAX_PITCH);
    a("spatialBlend", spatialBlend);
    a("minDistance", minDistance);

    std::shared_ptr<AudioMixer> mixer;
    std::string group;
    if (!a.isReading() && outputAudioMixerGroup) {
        group = outputAudioMixerGroup->path();
        // A group holds no link to its mixer, so the loaded mixers are searched. Pointers are
        // compared because two mixers can both have a "Master/Music", and only the owner returns
        // this very group.
        if (Runtime::HasCurrent())
            for (const auto& [address, loaded] : Runtime::Current().assets().Loaded<AudioMixer>())
                if (loaded->FindGroup(group) == outputAudioMixerGroup)
                    mixer = loaded;
        if (!mixer) {
            Archive::KeyScope scope(a, "mixer");
            a.Fail("the mixer of group '" + group + "' was not loaded by address");
        }
    }
    a("mixer", mixer);
    a("outputAudioMixerGroup", group);
    if (!a.isReading())
        return;
    // Without a mixer the source keeps the output it already had. A group path alone is an error,
    // since it identifies a group only within one mixer.
    if (!mixer) {
        if (!group.empty()) {
            Archive::KeyScope scope(a, "outputAudioMixerGroup");
            a.Fail("a group needs the \"mixer\" it belongs to");
        }
        return;
    }
    outputAudioMixerGroup = mixer->FindGroup(group.empty() ? std::string(AudioMixer::MASTER) : group);
    if (!outputAudioMixerGroup) {
        Archive::KeyScope scope(a, "outputAudioMixerGroup");
        a.Fail("mixer '" + mixer->name + "' has no group '" + group + "'");
    }
}

void AudioSource::SetVolume(float volume)
{
    // NaN needs its own test because std::min(NaN, 1) would return NaN and store it. Positive
    // infinity becomes 1 without a warning.
    if (std::isnan(volume) || volume < 0) {
        Log::Warning("AudioSource on '" + name() + "': volume " + std::to_string(volume) + " taken as 0");
        volume = 0;
    }
    _volume = std::min(volume, 1.0f);
}

void AudioSource::SetPitch(float pitch)
{
    if (!std::isfinite(pitch) || pitch < 0) {
        // A pitch of -2 becomes 0, NaN becomes 1 and positive infinity becomes MAX_PITCH. A finite
        // 5 gets no warning and is cut to 3 below.
        const float taken = std::isnan(pitch) ? 1.0f : pitch < 0 ? 0.0f : MAX_PITCH;
        Log::Warning("AudioSource on '" + name() + "': pitch " + std::to_string(pitch) + " taken as " +
                     std::to_string(taken));
        pitch = taken;
    }
    _pitch = std::min(pitch, MAX_PITCH);
}

bool AudioSource::isPlaying() const
{
    return !_paused && HasVoices();
}

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& c, const char* what) const
{
    if (!c) {
        Log::Warning("AudioSource on '" + name() + "': " + what + " without a clip");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': " + what + " ignored, the source is not active");
        return false;
    }
    return true;
}

void AudioSource::Report(AudioEventType type, const AudioClip* c, float volume) const
{
    Runtime::Current().audio().recorder().Record(
        {type, Time::frameCount(), name(), c ? c->name() : std::string(), volume, _pitch,
         type == AudioEventType::OneShot ? false : loop, mute,
         outputAudioMixerGroup ? outputAudioMixerGroup->path() : std::string()});
}

void AudioSource::Play()
{
    if (!CanPlay(clip, "Play"))
        return;
    _playing = true;
    _paused = false;
    _time = 0;
    // Advance skips the frame stored here. A clip started in frame 10 is still at 0 when that
    // frame's update publishes it, so its first samples are not skipped.
    _startFrame = Time::frameCount();
    // The mixer carries a position over when id and data match, so replaying the same clip needs a
    // new id to be heard from the beginning.
    _voiceId = Runtime::Current().audio().NextVoiceId();
    Runtime::Current().audio().Track(this);
    Report(AudioEventType::Started, clip.get(), _volume);
}

void AudioSource::Stop()
{
    // Keeps a repeated Stop, such as the one from OnDisable, from adding a second record. The
    // source stays tracked until the next Update drops it.
    if (!HasVoices())
        return;
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
    Report(AudioEventType::Stopped, clip.get(), _volume);
}

void AudioSource::Pause()
{
    if (_paused || !HasVoices())
        return;
    _paused = true;
    Report(AudioEventType::Paused, clip.get(), _volume);
}

void AudioSource::UnPause()
{
    if (!_paused)
        return;
    _paused = false;
    // Like a fresh start, the position moves from the next frame on.
    _startFrame = Time::frameCount();
    for (auto& v : _oneShots)
        v.startFrame = _startFrame;
    Report(AudioEventType::Resumed, clip.get(), _volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!CanPlay(oneShot, "PlayOneShot"))
        return;
    if (std::isnan(volumeScale) || volumeScale < 0) {
        Log::Warning("AudioSource on '" + name() + "': one-shot volume scale " + std::to_string(volumeScale) +
                     " taken as 0");
        volumeScale = 0;
    }
    _oneShots.push_back({double(oneShot->length()), Time::frameCount(), Runtime::Current().audio().NextVoiceId(),
                         oneShot, volumeScale});
    Runtime::Current().audio().Track(this);
    // Records the same capped volume that CollectVoices uses before group gain: 0.5 with a scale
    // of 3 gives 1, not 1.5.
    Report(AudioEventType::OneShot, oneShot.get(), std::min(_volume * volumeScale, 1.0f));
}

void AudioSource::Advance(double seconds, std::uint64_t frame)
{
    if (_paused)
        return;
    // Positions count clip seconds, so at pitch 2 a frame of 0.02 s moves them by 0.04.
    const double step = double(_pitch) * seconds;
    if (_playing && frame != _startFrame) {
        const double length = clip ? double(clip->length()) : 0.0;
        _time += step;
        if (_time >= length) {
            if (loop && length > 0) {
                // Carries the overshoot into the next pass: 2.1 s in a 2 s clip becomes 0.1, which
                // keeps the loop's timing from drifting.
                _time = std::fmod(_time, length);
            } else if (!loop || !clip) {
                _playing = false;
                _time = 0;
                Report(AudioEventType::Ended, clip.get(), _volume);
            } else {
                _time = 0; // a looping clip of no length
            }
        }
    }
    for (auto& v : _oneShots)
        if (frame != v.startFrame)
            v.remaining -= step;
    // One-shots leave without an Ended record; that event is for the main clip.
    std::erase_if(_oneShots, [](const Voice& v) { return v.remaining <= 0; });
}

void AudioSource::CollectVoices(std::vector<SoftwareMixer::Voice>& out) const
{
    if (_paused)
        return;
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    // A muted source still publishes its voices, at zero gain, so they keep moving in the mixer
    // and unmuting picks them up mid-clip.
    const float groupGain = mute ? 0.0f : group ? group->Gain() : 1.0f;
    const float pitch = _pitch * (group ? group->Pitch() : 1.0f);
    if (_playing && clip && clip->data())
        out.push_back({_voiceId, clip->data(), _volume * groupGain, pitch, loop, _time});
    for (const Voice& v : _oneShots)
        if (v.clip->data())
            out.push_back({v.id, v.clip->data(), std::min(_volume * v.volumeScale, 1.0f) * groupGain, pitch, false,
                           double(v.clip->length()) - v.remaining});
}

void AudioSource::OnEnable()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

} // namespace engine
