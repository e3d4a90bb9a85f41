#pragma once
// Playing audio sources and the mixer.

namespace engine {

class AudioSystem
{
public:
    void Update(float /*unscaledDt*/) {}
};

} // namespace engine
