/*
 * Tweens an AudioSource's volume through lambdas that hold a bare reference, so SetTarget is
 * needed to end the tween with its source.
 */
#include "engine/tween/AudioTweens.h"

namespace engine {

Tween TweenVolume(AudioSource& s, float end, float duration)
{
    return Tween::To([&s] { return s.volume(); }, [&s](float v) { s.SetVolume(v); }, end, duration).SetTarget(s);
}

} // namespace engine
