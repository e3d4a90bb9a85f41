#pragma once
// A box collider: a centre and a size in the object's local space, scaled and rotated with it.
// A negative or non-numeric size is reported and the box is treated as empty.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider
{
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    void Fields(Archive& a) override;

protected:
    bool ComputeWorldBox(WorldBox& box) override;

private:
    bool _reportedBad = false;
    // The last box made and what it was made from: a collider that has not moved keeps it.
    std::uint64_t _boxPose = 0; // the transform's pose stamp; 0 when there is no box to keep
    Vector3 _boxCenter;
    Vector3 _boxSize;
    WorldBox _box;
};

} // namespace engine
