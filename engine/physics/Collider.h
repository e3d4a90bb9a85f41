#pragma once
// Base of the shapes that report contacts. A collider takes part in the physics step while it is
// enabled on an active object; its body is the nearest enabled Rigidbody on its object or above.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// An axis-aligned box in world space.
struct WorldBox
{
    Vector3 min;
    Vector3 max;

    bool Overlaps(const WorldBox& o) const
    {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

class Collider : public Component
{
public:
    ~Collider() override;

    bool isTrigger = false;

    void Fields(Archive& a) override;

    // The body this collider moves with, as of the last physics step or enable; none when static.
    Rigidbody* attachedRigidbody() const { return _body; }

protected:
    Collider() { _wantsCallbacks = false; }

    // The collider's box in world space; false when the shape is not usable this step (the
    // override logs why, once until the shape is usable again).
    virtual bool ComputeWorldBox(WorldBox& box) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0; // index in the world's sorted list
    Rigidbody* _body = nullptr;
    // The body is looked up again only when one may have come or gone above, or the parents changed.
    bool _bodyDirty = true;
    std::uint64_t _bodyParenting = 0; // Transform::parentingVersion() when the body was looked up
    WorldBox _swept;                  // the box after the step, stretched back along z over its body's move
    float _sortKey = 0;               // _swept.min.z, or +inf when out of this step
};

} // namespace engine
