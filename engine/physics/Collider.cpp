/*
 * Ties a collider's enabled time to its registration in the current runtime's physics world.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Archive.h"
#include "engine/runtime/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider()
{
    // No exits are delivered from here, because the derived part is already destroyed.
    if (_world)
        _world->RemoveCollider(this, false);
}

void Collider::Fields(Archive& a)
{
    a("isTrigger", isTrigger);
}

void Collider::OnEnable()
{
    if (Runtime::HasCurrent())
        Runtime::Current().physics().AddCollider(this);
}

void Collider::OnDisable()
{
    if (_world)
        _world->RemoveCollider(this);
}

} // namespace engine
