#pragma once
// Bends the drawn world around a pivot (the player's car) so that the straight road appears to
// curve left or right and up or down ahead. Only the picture bends: positions the game works with
// stay straight. Bend() gives where the vertex shader draws a world point.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/WarningLatch.h"

namespace engine {

class Transform;

// The inputs of the bend, checked: what the shader receives.
struct WorldBendParameters
{
    Vector3 origin;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float bendDistance = 100.0f;
};

class WorldBend : public Component
{
public:
    static constexpr float DEFAULT_BEND_DISTANCE = 100.0f;

    WorldBend() { _wantsCallbacks = false; }

    // A point bendDistance along z from the pivot moves this far sideways (+x for positive
    // values) and up (+y for positive values); the shift grows with the square of the distance.
    float horizontalBend = 0.0f;
    float verticalBend = 0.0f;
    float bendDistance = DEFAULT_BEND_DISTANCE;
    Ref<Transform> pivot; // the world bends around this transform; around this object's when empty

    void Fields(Archive& a) override;

    // The most recently enabled bend that is still enabled, or nullptr.
    static WorldBend* Active();

    // Logs (once while they stay bad) amounts that are not numbers (taken as 0) and a bend
    // distance that is not above 0 (taken as the default).
    WorldBendParameters Parameters() const;
    Vector3 Bend(Vector3 world) const { return BendPoint(world, Parameters()); }

    // Leaves the point as it is for a bend distance that is not above 0.
    static Vector3 BendPoint(Vector3 world, const WorldBendParameters& p);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable WarningLatch _warnings;
};

} // namespace engine
