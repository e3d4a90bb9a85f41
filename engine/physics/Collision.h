#pragma once
// What a component is told about the other side of a collision contact. Valid during the call.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct Collision
{
    Collider* collider = nullptr;   // the other side's collider
    Rigidbody* rigidbody = nullptr; // its body; none for a static collider
    Vector3 relativeVelocity;       // the other body's velocity minus this side's (a missing body counts as still)
    Vector3 point;                  // centre of the overlap of the two boxes

    // The other body's object, or the other collider's object when it has no body.
    SceneObject& gameObject() const;
    Transform& transform() const;
};

} // namespace engine
