#pragma once
// Kinematic bodies and box colliders of one runtime: integration on the fixed step, overlaps by
// a sweep along the road axis (z), and contact dispatch.
//
// Each step: bodies are integrated (velocity takes gravity, then moves the body; angular
// velocity turns it); every collider's box is stretched back along z over the distance its body
// moved in the step, so a fast body cannot skip a thin trigger; pairs are found by sorting the
// boxes on z and sweeping. A pair needs a body on at least one side, and two colliders of the
// same body never pair. Moves made to a transform outside the step (teleports, tweens, lane
// changes) are not swept: the box is simply where the transform is.
//
// Contacts are then dispatched, all exits first, then all enters; within each group pairs go in
// the creation order of their colliders (the older collider of a pair decides, then the other),
// and within a pair the side of the older collider hears first. Identical runs give identical
// orders. A contact that begins and ends within one step is entered at that step and left at the
// next one.
//
// A collider or body that is disabled, deactivated or destroyed ends its contacts at once: the
// exit goes to every live component of both sides. A deactivated or destroyed object has none, so
// then only the other side hears it; a collider switched off on an object that stays active is
// heard by that object too. A side that never heard the enter does not hear the exit, and when a
// hook on one side ends the contact before the other side's enter, that enter is dropped: nothing
// comes from a collider once it is gone. Colliders or bodies marked for destruction take no part
// in a step.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld
{
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // Integrates the bodies over one fixed step and delivers the contacts it found.
    void Step(float dt);

    // Colliders on these two layers never touch (layers outside 0..31 always do).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Pairs touching as of the last step (less those ended since).
    std::size_t ContactCount() const { return _contacts.size(); }

private:
    friend class Rigidbody;
    friend class Collider;

    struct Contact
    {
        Collider* a; // the older collider
        Collider* b;
        std::uint64_t keyA, keyB;
        Vector3 point;
        bool trigger;
        bool heardA = false, heardB = false; // the side has been told of the enter
    };

    void AddBody(Rigidbody* body);
    // Without delivery when the component is freed without being disabled first.
    void RemoveBody(Rigidbody* body, bool deliverExits = true);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider, bool deliverExits = true);

    void Compact();
    // The nearest live body at or above the collider, looked up again only when it may have changed.
    void ResolveBody(Collider& c) const;
    void SortColliders();
    void FindPairs();
    void TestPair(Collider* first, Collider* second);
    void UpdateContacts();
    void Dispatch();
    // Takes out the contacts that match and delivers their exits.
    template <class Pred> void EndContacts(Pred matches, bool deliverExits);
    void DeliverExit(const Contact& contact);
    Contact* FindContact(std::uint64_t keyA, std::uint64_t keyB);

    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders; // sorted by the last step's box start on z
    bool _holes = false;
    bool _stepping = false;
    std::array<std::uint32_t, 32> _ignoreLayers{};

    std::vector<Contact> _contacts;      // sorted by (keyA, keyB)
    std::vector<Contact> _endedContacts; // scratch of EndContacts, kept for its room

    // Per-step scratch, kept to avoid allocations.
    std::vector<Collider*> _activeBodies, _activeStatics;
    std::vector<Contact> _found, _next, _exits;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _enters;
};

} // namespace engine
