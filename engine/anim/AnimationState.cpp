/*
 * Advances a clip's play time and collects the events passed on the way. Time is kept unwrapped as
 * a double, so loops keep counting and clipTime folds it into the clip. Starting, stopping or
 * jumping sets _fresh, which makes a forward Step include events exactly at its starting time.
 */
#include "engine/anim/AnimationState.h"

#include <cmath>

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : wrapMode(clip ? clip->wrapMode : WrapMode::Once), _name(std::move(name)), _clip(std::move(clip))
{}

void AnimationState::SetTime(float seconds)
{
    _time = std::isfinite(seconds) ? seconds : 0.0;
    _fresh = true;
}

float AnimationState::normalizedTime() const
{
    const float len = length();
    if (len <= 0.0f)
        return _time > 0.0 ? 1.0f : 0.0f;
    return float(_time / len);
}

void AnimationState::SetNormalizedTime(float value)
{
    SetTime(std::isfinite(value) ? value * length() : 0.0f);
}

void AnimationState::Start()
{
    _enabled = true;
    _time = 0.0;
    _fresh = true;
    _weight = 1.0f;
    _fadeTarget = 1.0f;
    _fadeRate = 0.0f;
    ++_playId;
}

void AnimationState::Stop()
{
    _enabled = false;
    _time = 0.0;
    _fresh = true;
    _weight = 0.0f;
    _fadeRate = 0.0f;
    ++_playId;
}

bool AnimationState::Step(double seconds, std::vector<AnimationEvent>& events)
{
    if (!std::isfinite(seconds))
        seconds = 0.0;
    const double len = length();
    double from = _time;
    bool ended = false;
    // A time set outside the clip is pulled in first, so Once play starts between 0 and the
    // length.
    if (wrapMode == WrapMode::Once)
        from = std::fmin(std::fmax(from, 0.0), len);
    double to = from + seconds;
    if (wrapMode == WrapMode::Once) {
        // At length 2, a step of 0.25 from 1.9 gives 2.15, which is cut to 2 and reported as the
        // end.
        if (seconds >= 0.0 && to >= len) {
            to = len;
            ended = true;
        } else if (seconds < 0.0 && to <= 0.0) {
            to = 0.0;
            ended = true;
        }
    }
    // A zero step collects too, so a fresh start fires the events at its time even when no time
    // passes.
    if (_clip && seconds >= 0.0)
        _clip->CollectEvents(from, to, _fresh, wrapMode, events);
    _time = to;
    _fresh = false;
    return ended;
}

} // namespace engine
