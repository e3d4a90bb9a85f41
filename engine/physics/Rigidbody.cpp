/*
 * Holds what a body is asked to do and turns it into one change of its transform per physics step.
 * MovePosition and MoveRotation only store a target; Integrate applies that target, or else the
 * velocities, and then clears it. WillMove answers beforehand whether Integrate would change
 * anything, so the two must keep the same conditions. A non-null _world is what makes OnDisable
 * and the destructor take the body out of the physics world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

static bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

static bool IsFinite(Quaternion q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Rigidbody::~Rigidbody()
{
    if (_world)
        _world->RemoveBody(this, false);
}

void Rigidbody::Fields(Archive& a)
{
    a("velocity", velocity);
    a("angularVelocity", angularVelocity);
    a("useGravity", useGravity);
    a("isKinematic", isKinematic);
}

void Rigidbody::MovePosition(Vector3 position)
{
    // A refused target leaves one queued earlier in place, so the body still goes there at the
    // next step.
    if (!IsFinite(position)) {
        Log::Error("Rigidbody on '" + name() + "': MovePosition to a position that is not a number; ignored");
        return;
    }
    _movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation)
{
    if (!IsFinite(rotation)) {
        Log::Error("Rigidbody on '" + name() + "': MoveRotation to a rotation that is not a number; ignored");
        return;
    }
    _moveRotation = rotation.Normalized();
}

Vector3 Rigidbody::position() const
{
    return transform().position();
}

Quaternion Rigidbody::rotation() const
{
    return transform().rotation();
}

void Rigidbody::OnEnable()
{
    if (Runtime::HasCurrent())
        Runtime::Current().physics().AddBody(this);
}

void Rigidbody::OnDisable()
{
    if (_world)
        _world->RemoveBody(this);
}

// A queued target moves even a kinematic body, so it is tested first. A body at rest still counts
// as moving when gravity is about to give it speed.
bool Rigidbody::WillMove(Vector3 gravity) const
{
    if (_movePosition || _moveRotation)
        return true;
    if (isKinematic)
        return false;
    return velocity != Vector3::Zero() || angularVelocity != Vector3::Zero() ||
           (useGravity && gravity != Vector3::Zero());
}

// Semi-implicit Euler: the velocity takes the step's gravity first, then moves the body.
void Rigidbody::Integrate(float dt, Vector3 gravity)
{
    Transform& t = transform();
    if (!isKinematic) {
        // The velocities are public fields that anyone may set, so they are checked here, before a
        // NaN can spread into the transform.
        if (!IsFinite(velocity)) {
            Log::Error("Rigidbody on '" + name() + "': velocity is not a number; set to zero");
            velocity = Vector3::Zero();
        }
        if (!IsFinite(angularVelocity)) {
            Log::Error("Rigidbody on '" + name() + "': angular velocity is not a number; set to zero");
            angularVelocity = Vector3::Zero();
        }
        // From rest with gravity -10 and dt 0.02, velocity becomes -0.2 and the body drops 0.004
        // in this same step.
        if (useGravity)
            velocity += gravity * dt;
    }
    // A target replaces the velocity's motion for this step but leaves the velocity itself alone.
    if (_movePosition)
        t.SetPosition(*_movePosition);
    else if (!isKinematic && velocity != Vector3::Zero())
        t.SetPosition(t.position() + velocity * dt);
    if (_moveRotation) {
        t.SetRotation(*_moveRotation);
    } else if (!isKinematic && angularVelocity != Vector3::Zero()) {
        // The vector's length is the turning speed: 90 degrees per second over 0.02 s gives 1.8
        // degrees. Multiplying on the left turns about world axes, and normalizing stops rounding
        // errors from building up.
        float degrees = angularVelocity.Magnitude() * dt;
        t.SetRotation((Quaternion::AngleAxis(degrees, angularVelocity) * t.rotation()).Normalized());
    }
    _movePosition.reset();
    _moveRotation.reset();
}

} // namespace engine
