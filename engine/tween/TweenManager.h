#pragma once
// Every running tween and sequence of one runtime.

namespace engine {

class TweenManager
{
public:
    void Update(float /*scaledDt*/, float /*unscaledDt*/) {}
};

} // namespace engine
