/*
 * Constructs clips either from a bare length or from decoded samples, and makes sure a given
 * length is finite and not negative.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : _name(std::move(name)), _length(lengthSeconds)
{
    if (!std::isfinite(_length) || _length < 0) {
        Log::Warning("AudioClip '" + _name + "': length " + std::to_string(lengthSeconds) + " taken as 0");
        _length = 0;
    }
}

// _length is declared before _data and so is initialised first, while the parameter still holds
// the samples that the next member moves away.
AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioData> data)
    : _name(std::move(name)), _length(data ? data->length() : 0.0f), _data(std::move(data))
{}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds)
{
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::shared_ptr<const AudioData> data)
{
    return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

} // namespace engine
