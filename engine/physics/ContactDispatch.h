#pragma once
// Tells the components on one side of a contact that it began or ended: trigger hooks when
// either collider is a trigger, collision hooks otherwise. Every live component of the
// collider's object hears it, in the object's component order, then every live component of
// the body's object when the body sits on a parent. Each call runs inside the exception boundary.

#include "engine/core/Math.h"

namespace engine {

class Collider;

class ContactDispatch
{
public:
    enum class Phase
    {
        Enter,
        Exit
    };

    static void Notify(Phase phase, bool trigger, Collider& self, Collider& other, Vector3 point);
};

} // namespace engine
