/*
 * Moves one playhead over a delay and its loops and runs callbacks on the way. Advance, Complete
 * and Restart work out a time and leave the move to Goto, which starts the playable with Begin,
 * shows it with Render and finishes through Arrive. A callback may move or kill the playable, so
 * each move takes a number from `_moves`, and the code after a call stops when Moved says it was
 * overtaken. A kill is final.
 */
#include "engine/tween/Playable.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// A count, not a flag, so that the end of an inner Mute does not unmute an outer one. It is shared
// by all playables.
static int g_muted = 0;

Playable::Mute::Mute()
{
    ++g_muted;
}
Playable::Mute::~Mute()
{
    --g_muted;
}

Playable::Playable(double duration) : _duration(duration) {}

double Playable::Total() const
{
    // Without a length there is nothing to repeat: loops do not count.
    if (_duration <= 0)
        return _delay;
    if (_loops < 0)
        return std::numeric_limits<double>::infinity();
    // A delay of 1 and three loops of 2 seconds give 7.
    return _delay + _duration * _loops;
}

void Playable::SetLoops(int loops, LoopType type)
{
    _loops = loops;
    _loopType = type;
}

void Playable::SetTarget(const Object& target)
{
    _hasTarget = true;
    _target = target.GetLifetime();
    _targetId = target.InstanceId();
}

void Playable::Advance(double dt)
{
    if (_killed || paused || _complete)
        return;
    // Checked before any move, so that Render does not write to an object that is gone.
    if (TargetLost()) {
        Kill();
        return;
    }
    if (!(dt > 0))
        return;
    // The playhead starts at -1. Raising it to 0 first lets the first step count from the start: a
    // dt of 0.1 lands on 0.1, not -0.9.
    Goto(std::max(_position, 0.0) + dt);
}

void Playable::Complete()
{
    if (_killed || _complete || _parent)
        return;
    if (!_started) {
        // Start first: a speed-based tween learns its length there.
        Goto(_delay);
        if (_killed || _complete || !_started)
            return;
    }
    double end = Total();
    const bool endless = std::isinf(end);
    // The end of the current loop: with delay 1, duration 2 and position 4, LoopAt(3) is 1 and the
    // end is 1 + 2 * 2 = 5.
    if (endless)
        end = _delay + double(LoopAt(std::max(_position - _delay, 0.0)) + 1) * _duration;
    Goto(end);
    // An endless tween never arrives at its end by itself.
    if (endless && !_killed && !_complete)
        Arrive(_moves);
}

void Playable::Kill()
{
    if (_killed)
        return;
    // Set before the callback, so that a Kill from inside onKill returns at once.
    _killed = true;
    Call(onKill, "tween OnKill");
}

void Playable::Restart()
{
    if (_killed || _parent)
        return;
    {
        Mute mute;
        // Going backwards renders the start value and clears `_entered`, so the delay runs again.
        // `_started` stays set: Begin and onStart do not run a second time.
        Goto(BEFORE_START);
    }
    _complete = false;
    paused = false;
}

void Playable::Goto(double t)
{
    if (_killed)
        return;
    if (TargetLost()) {
        Kill();
        return;
    }
    const double requested = t;
    // Any negative time, and NaN, becomes BEFORE_START.
    t = t >= 0 ? std::min(t, Total()) : BEFORE_START;
    if (t == _position)
        return;
    const std::uint64_t move = ++_moves;
    const double from = _position;
    const bool forward = t > from;
    _position = t;
    if (forward) {
        if (!_entered) {
            // Inside the delay the playhead moves but nothing is started or shown.
            if (t < _delay)
                return;
            _entered = true;
            if (!_started) {
                _started = true;
                if (!Begin() || Moved(move))
                    return;
                // A speed-based tween knows its length only now.
                t = _position = std::min(requested, Total());
                Call(onStart, "tween OnStart");
                if (Moved(move))
                    return;
            }
        }
    } else {
        if (!_entered)
            return;
        // The move back into the delay is still rendered below, which puts the start value back.
        if (t < _delay)
            _entered = false;
    }
    Render(from, t, move);
    if (Moved(move))
        return;
    Call(onUpdate, "tween OnUpdate");
    if (Moved(move))
        return;
    if (forward && t >= Total())
        Arrive(move);
}

void Playable::Arrive(std::uint64_t move)
{
    // Inside a sequence it is not marked complete or killed here, so the sequence can play it
    // again.
    if (!_parent)
        _complete = true;
    Call(onComplete, "tween OnComplete");
    // An onComplete that restarts the tween has moved it, which saves it from the kill below.
    if (Moved(move))
        return;
    if (!_parent && autoKill)
        Kill();
}

void Playable::CollectMarks(double offset, std::vector<double>& marks) const
{
    marks.push_back(offset + _delay);
    marks.push_back(offset + Total());
}

std::int64_t Playable::LoopAt(double u) const
{
    if (_duration <= 0 || u <= 0)
        return 0;
    // Past 1e15 loops only the parity still means anything.
    const double loop = std::min(std::ceil(u / _duration) - 1.0, 1e15);
    // With a duration of 2, u = 2 gives loop 0 and u = 2.1 gives loop 1, so a finished loop shows
    // its end value and not the next one's start.
    const auto index = std::int64_t(std::max(loop, 0.0));
    return _loops < 0 ? index : std::min<std::int64_t>(index, _loops - 1);
}

double Playable::Progress(std::int64_t loop, double inner) const
{
    // Without a length the progress is 1, the end value at once. On an odd yoyo loop 0.25 becomes
    // 0.75.
    const double p = _duration > 0 ? std::clamp(inner / _duration, 0.0, 1.0) : 1.0;
    return _loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - p : p;
}

float Playable::Eased(double progress)
{
    const auto p = float(progress);
    if (!curve)
        return Ease::Evaluate(ease, p);
    float v = p;
    const bool ok = Guarded("tween ease curve", [&] { v = curve(p); });
    if (ok && std::isfinite(v))
        return v;
    // Logged once for each playable, as a bad curve would otherwise warn on every move.
    if (!_badCurveLogged) {
        _badCurveLogged = true;
        Log::Warning("tween: the custom ease curve gave no number at " + std::to_string(p) +
                     "; moving linearly instead");
    }
    return p;
}

void Playable::Call(const std::function<void()>& f, const char* where)
{
    if (!f || g_muted > 0)
        return;
    // A copy, so that a callback may replace or drop its own function.
    auto copy = f;
    Guarded(where, copy);
}

} // namespace engine
