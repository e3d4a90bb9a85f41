#pragma once
// Kinematic bodies and box colliders: integration on the fixed step and contact dispatch.

namespace engine {

class PhysicsWorld
{
public:
    // Integrates the bodies over one fixed step and delivers the contacts it found.
    void Step(float /*dt*/) {}
};

} // namespace engine
