/*
 * Animates a value by reading it through the getter, working out both ends, and writing
 * interpolated values through the setter. From, when used, fixes the ends before the start;
 * otherwise Begin reads the start value, and Apply then writes on each render.
 */
#include "engine/tween/ValueTween.h"

#include "engine/core/Log.h"

namespace engine {

template <class T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double duration)
    : Tweener(duration), _getter(std::move(getter)), _setter(std::move(setter)), _endValue(endValue)
{}

template <class T> bool ValueTween<T>::From(bool relativeStart)
{
    // From rewrites both ends and writes at once, so it is refused once the tween has started,
    // moved or joined a parent.
    if (IsStarted() || position() != BEFORE_START || parent()) {
        Log::Warning("tween: From must be set before the tween starts or joins a sequence; ignored");
        return false;
    }
    T now{};
    if (!Read(now))
        return false;
    _end = now;
    _start = relativeStart ? Math::Offset(now, _endValue) : _endValue;
    // Tells Begin to keep these ends instead of reading the setter's fresh start value back.
    _fromSet = true;
    Write(_start);
    return true;
}

template <class T> bool ValueTween<T>::Begin()
{
    if (!_fromSet) {
        if (!Read(_start))
            return false;
        _end = relative ? Math::Offset(_start, _endValue) : _endValue;
    }
    _delta = Math::Delta(_start, _end);
    // With speedBased the duration holds a speed: a distance of 10 at speed 5 becomes 2 seconds. A
    // speed of zero or less gives duration 0.
    if (speedBased && !parent()) {
        const double speed = duration();
        SetDuration(speed > 0 ? double(Math::Distance(_start, _end)) / speed : 0.0);
    }
    return true;
}

template <class T> void ValueTween<T>::Apply(std::int64_t loop, float eased)
{
    // Loop n runs from step n to step n + 1, so each loop begins where the last one ended.
    if (loopType() == LoopType::Incremental && loop > 0)
        Write(Math::Lerp(Math::Step(_start, _delta, loop), Math::Step(_start, _delta, loop + 1), eased));
    else
        Write(Math::Lerp(_start, _end, eased));
}

template <class T> bool ValueTween<T>::Read(T& value)
{
    return Touch("tween getter", [&] { value = _getter(); });
}

template <class T> void ValueTween<T>::Write(T value)
{
    Touch("tween setter", [&] { _setter(value); });
}

template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Quaternion>;
template class ValueTween<Color>;

} // namespace engine
