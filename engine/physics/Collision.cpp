/*
 * Resolves the other side's object, preferring the body's, so colliders on child objects lead to
 * the object that moves.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SceneObject& Collision::gameObject() const
{
    return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const
{
    return gameObject().transform();
}

} // namespace engine
