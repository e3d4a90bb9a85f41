/*
 * Delivers one side's enter or exit of a contact to the components that should hear it. Notify
 * fills in the collision data, picks the hook from phase and trigger, and calls it on the
 * collider's own object first, then on the body's object if that is a different one. The caller
 * makes a second call with the sides swapped for the other side.
 */
#include "engine/physics/ContactDispatch.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <typeinfo>

namespace engine {

static const char* HookName(ContactDispatch::Phase phase, bool trigger)
{
    if (trigger)
        return phase == ContactDispatch::Phase::Enter ? "OnTriggerEnter" : "OnTriggerExit";
    return phase == ContactDispatch::Phase::Enter ? "OnCollisionEnter" : "OnCollisionExit";
}

static Vector3 VelocityOf(const Rigidbody* body)
{
    return body ? body->velocity : Vector3::Zero();
}

void ContactDispatch::Notify(Phase phase, bool trigger, Collider& self, Collider& other, Vector3 point)
{
    Collision collision;
    // Trigger hooks receive only the other collider, so the collision data is filled in just for
    // collision hooks.
    if (!trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        // Seen from this side: moving at z speed 10 towards a static collider gives a relative z
        // velocity of -10.
        collision.relativeVelocity = VelocityOf(other.attachedRigidbody()) - VelocityOf(self.attachedRigidbody());
        collision.point = point;
    }
    const char* hook = HookName(phase, trigger);

    auto tell = [&](SceneObject& object) {
        const auto& components = object.Components();
        const std::size_t count = components.size(); // components added by a hook hear the next contact
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components[i].get();
            // Tested anew for each component, since a hook called earlier in the loop may have
            // disabled this one or deactivated the object.
            if (!c->IsLive() || !object.activeInHierarchy())
                continue;
            auto where = [&] { return std::string(hook) + " of " + typeid(*c).name() + " on '" + object.name + "'"; };
            Guarded(where, [&] {
                if (trigger && phase == Phase::Enter)
                    c->OnTriggerEnter(other);
                else if (trigger)
                    c->OnTriggerExit(other);
                else if (phase == Phase::Enter)
                    c->OnCollisionEnter(collision);
                else
                    c->OnCollisionExit(collision);
            });
        }
    };

    SceneObject& own = self.gameObject();
    tell(own);
    // Read again: a hook may have taken the body away.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        tell(body->gameObject());
}

} // namespace engine
