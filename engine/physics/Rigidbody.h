#pragma once
// A body the physics step moves: velocity, angular velocity and gravity are integrated on each
// fixed step (no collision response), and a collider needs a body on one side of a pair before
// it reports contacts. A kinematic body is not integrated; it moves by MovePosition/MoveRotation
// or by its transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component
{
public:
    Rigidbody() { _wantsCallbacks = false; }
    ~Rigidbody() override;

    Vector3 velocity;        // units per second
    Vector3 angularVelocity; // degrees per second about the world axes
    bool useGravity = true;
    bool isKinematic = false;

    void Fields(Archive& a) override;

    // Puts the body there at the next physics step; the move is swept like integrated motion.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 position() const;
    Quaternion rotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool WillMove(Vector3 gravity) const;
    void Integrate(float dt, Vector3 gravity);

    PhysicsWorld* _world = nullptr;
    std::size_t _slot = 0;
    bool _moving = false; // set at the start of each step
    float _stepMoveZ = 0; // how far along z the last step moved the body
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
};

} // namespace engine
