/*
 * Holds the sources that have something to play, moves them forward once per update and then
 * publishes their voices.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void AudioSystem::Track(AudioSource* source)
{
    if (std::find(_active.begin(), _active.end(), source) == _active.end())
        _active.emplace_back(source);
}

void AudioSystem::Update(float unscaledDt)
{
    const std::uint64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < _active.size(); ++i)
        if (AudioSource* s = _active[i].get())
            s->Advance(double(unscaledDt), frame);
    // Paused sources stay, because HasVoices ignores the pause flag; dropping them would leave
    // UnPause with nothing advancing them. References to destroyed sources go too.
    std::erase_if(_active, [](const Ref<AudioSource>& s) { return !s || !s->HasVoices(); });
    PublishVoices();
}

void AudioSystem::PublishVoices()
{
    if (!_output)
        return;
    _voices.clear();
    for (const Ref<AudioSource>& s : _active)
        if (const AudioSource* source = s.get())
            source->CollectVoices(_voices);
    _output->Publish(_voices);
}

} // namespace engine
