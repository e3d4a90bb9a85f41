#pragma once
// Volume fades of an audio source, tied to the source's lifetime.

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween TweenVolume(AudioSource& source, float end, float duration);

} // namespace engine
