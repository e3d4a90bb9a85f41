#pragma once
// A sound the game can play. There is no sound data headless: a clip is a name and a length.

#include <memory>
#include <string>

namespace engine {

class AudioClip
{
public:
    // A length that is negative or not a number is taken as 0, with a warning.
    AudioClip(std::string name, float lengthSeconds);
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);

    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    std::string _name;
    float _length;
};

} // namespace engine
