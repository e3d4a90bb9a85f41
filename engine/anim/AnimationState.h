#pragma once
// Play state of one clip on an Animation, or of the clip of an Animator's current state: time,
// speed, weight, and the point up to which its events have fired.

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationState
{
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    float speed = 1.0f;
    WrapMode wrapMode; // the clip's when the state is made

    const std::string& name() const { return _name; }
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    float length() const { return _clip ? _clip->length() : 0.0f; }

    bool enabled() const { return _enabled; }
    float weight() const { return _weight; }

    // Seconds played since the start, counting every pass of a loop.
    float time() const { return float(_time); }
    // Jumps without firing the events on the way; events at the new time fire on the next step.
    void SetTime(float seconds);
    // time / length: 1 at the end of the first pass, 2 at the end of the second. A clip without
    // length reads 1 once it has played at all.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    // The point of the clip shown now.
    float clipTime() const { return _clip ? _clip->WrappedTime(_time, wrapMode) : 0.0f; }

private:
    friend class Animation;
    friend class Animator;

    void SetClip(std::shared_ptr<AnimationClip> clip) { _clip = std::move(clip); }
    // Rewinds and plays at full weight under a new play id.
    void Start();
    void Stop();
    // Moves time by `seconds` and appends the events met on the way (none when running back).
    // True when a Once clip has reached its end, which stops it.
    bool Step(double seconds, std::vector<AnimationEvent>& events);

    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    double _time = 0.0;
    bool _enabled = false;
    bool _fresh = true; // events at the current time have yet to fire
    float _weight = 0.0f;
    float _fadeTarget = 1.0f;
    float _fadeRate = 0.0f; // weight per second while fading
    std::uint64_t _playId = 0;
};

} // namespace engine
