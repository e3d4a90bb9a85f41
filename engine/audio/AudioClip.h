#pragma once
// A sound the game can play: a name, a length and, when loaded from a sound file, its samples. A clip
// without samples (made in code for tests and tools) still plays and ends by its length; it is silent.

#include "engine/audio/AudioData.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip
{
public:
    // A length that is negative or not a number is taken as 0, with a warning.
    AudioClip(std::string name, float lengthSeconds);
    // The length is that of the samples.
    AudioClip(std::string name, std::shared_ptr<const AudioData> data);
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    static std::shared_ptr<AudioClip> Create(std::string name, std::shared_ptr<const AudioData> data);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    // Null for a clip without samples.
    const std::shared_ptr<const AudioData>& data() const { return _data; }

private:
    std::string _name;
    float _length;
    std::shared_ptr<const AudioData> _data;
};

} // namespace engine
