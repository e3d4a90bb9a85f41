#pragma once
// A tween of one value of type T (float, int, Vector2, Vector3, Quaternion, Color) between its
// start value and an end value.

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace engine {

template <class T> class ValueTween final : public Tweener
{
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double duration);

    bool From(bool relativeStart) override;

protected:
    bool Begin() override;
    void Apply(std::int64_t loop, float eased) override;

private:
    using Math = TweenValue<T>;

    bool Read(T& value);
    void Write(T value);

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _endValue;
    T _start{};
    T _end{};
    T _delta{};
    bool _fromSet = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<int>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Quaternion>;
extern template class ValueTween<Color>;

} // namespace engine
