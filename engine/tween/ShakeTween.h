#pragma once
// Shakes a Vector3 (a position) about the value it has when the shake starts and puts it back there
// at the end. The shake points come from the runtime's seeded random numbers, so a replay shakes
// the same way.

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <vector>

namespace engine {

struct ShakeSettings
{
    Vector3 strength{1, 1, 1}; // largest offset along each axis
    int vibrato = 10;          // shake points over the whole shake
    float randomness = 90;     // degrees (0 to 180) a shake may turn away from straight back
    bool fadeOut = true;       // offsets shrink towards the end
};

class ShakeTween final : public Tweener
{
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
               ShakeSettings settings);

    bool From(bool relativeStart) override;

protected:
    bool Begin() override;
    void Apply(std::int64_t loop, float eased) override;

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    ShakeSettings _settings;
    Vector3 _origin;
    std::vector<Vector3> _points; // offsets from the origin, zero at both ends
};

} // namespace engine
