/*
 * Moves the bodies, finds overlapping collider boxes and turns changes in the set of overlaps into
 * enter and exit calls. Step runs the stages in a fixed order, each relying on the one before:
 * integrate, build swept boxes, sort by z, find pairs, merge with the standing contacts, dispatch.
 * Contacts stay sorted by the creation indices of their two colliders, which makes both the merge
 * and the later lookups work. Removal leaves null holes in the lists until the next step compacts
 * them, so stored slots stay valid while hooks add or remove things.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

static constexpr float OUT_OF_STEP = std::numeric_limits<float>::infinity();

static bool Live(const Component& c)
{
    return !c.IsMarkedForDestroy() && !c.gameObject().IsMarkedForDestroy();
}

// Equal keys fall back to creation order, so the sorted order does not depend on the order of
// registration.
static bool Before(const Collider* a, const Collider* b, float keyA, float keyB)
{
    return keyA != keyB ? keyA < keyB : a->CreationIndex() < b->CreationIndex();
}

PhysicsWorld::~PhysicsWorld()
{
    // Components may outlive the world; with the pointer cleared, their own removal code no longer
    // calls into it.
    for (Rigidbody* b : _bodies)
        if (b)
            b->_world = nullptr;
    for (Collider* c : _colliders)
        if (c) {
            c->_world = nullptr;
            c->_body = nullptr;
        }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " must lie in 0..31");
        return;
    }
    // Both rows are written so that a lookup works in either order: for layers 3 and 5, row 3 gets
    // bit 5 and row 5 gets bit 3.
    const std::uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        _ignoreLayers[std::size_t(layerA)] |= bitB;
        _ignoreLayers[std::size_t(layerB)] |= bitA;
    } else {
        _ignoreLayers[std::size_t(layerA)] &= ~bitB;
        _ignoreLayers[std::size_t(layerB)] &= ~bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32)
        return false;
    return (_ignoreLayers[std::size_t(layerA)] >> layerB & 1u) != 0;
}

// ---- Registration -------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* body)
{
    if (body->_world)
        return;
    body->_world = this;
    body->_slot = _bodies.size();
    _bodies.push_back(body);
    // The new body may be nearer than the one a collider at or below it has.
    const Transform& at = body->transform();
    for (Collider* c : _colliders)
        if (c && c->transform().IsChildOf(&at))
            c->_bodyDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body, bool deliverExits)
{
    if (body->_world != this)
        return;
    // Leaves a hole instead of erasing, which would shift the later entries away from their slots.
    _bodies[body->_slot] = nullptr;
    body->_world = nullptr;
    _holes = true;
    // The body's colliders are static from now on (unless a body further up takes them at the next
    // step); the contacts they made with it end.
    EndContacts([&](const Contact& k) { return k.a->_body == body || k.b->_body == body; }, deliverExits);
    // Comes after the exits, because the match above reads _body and the exit hooks can still see
    // the body the contact was made with.
    for (Collider* c : _colliders)
        if (c && c->_body == body) {
            c->_body = nullptr;
            c->_bodyDirty = true;
        }
}

void PhysicsWorld::AddCollider(Collider* collider)
{
    if (collider->_world)
        return;
    collider->_world = this;
    collider->_slot = _colliders.size();
    collider->_bodyDirty = true;
    // Appended out of order with a key that keeps it out of the sweep; the next step computes its
    // real key and sorts it in.
    collider->_sortKey = OUT_OF_STEP;
    _colliders.push_back(collider);
    // Resolved at once, so attachedRigidbody is right before the first step.
    ResolveBody(*collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider, bool deliverExits)
{
    if (collider->_world != this)
        return;
    _colliders[collider->_slot] = nullptr;
    // Cleared before the exits go out, so a hook that removes this collider again returns early.
    collider->_world = nullptr;
    _holes = true;
    EndContacts([&](const Contact& k) { return k.a == collider || k.b == collider; }, deliverExits);
    collider->_body = nullptr;
}

void PhysicsWorld::Compact()
{
    if (!_holes)
        return;
    std::erase(_bodies, nullptr);
    std::erase(_colliders, nullptr);
    for (std::size_t i = 0; i < _bodies.size(); ++i)
        _bodies[i]->_slot = i;
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        _colliders[i]->_slot = i;
    _holes = false;
}

void PhysicsWorld::ResolveBody(Collider& c) const
{
    const std::uint64_t parenting = Transform::parentingVersion();
    // A body marked for destruction is still registered and changes no parenting, so it has to be
    // checked for separately.
    const bool stale = c._body && !Live(*c._body);
    if (!stale && !c._bodyDirty && c._bodyParenting == parenting)
        return;
    c._body = nullptr;
    c._bodyDirty = false;
    c._bodyParenting = parenting;
    // Walks from the collider's own object towards the root and stops at the first registered,
    // live body.
    for (const SceneObject* o = &c.gameObject(); o && !c._body;) {
        for (const auto& component : o->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->_world == this && Live(*body)) {
                c._body = body;
                break;
            }
        const Transform* up = o->transform().parent();
        o = up ? &up->gameObject() : nullptr;
    }
}

// ---- The step -----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    // A nested step would overwrite the scratch lists that Dispatch is still walking through.
    if (_stepping) {
        Log::Error("PhysicsWorld::Step called from inside a contact callback; ignored");
        return;
    }
    _stepping = true;
    Compact();

    for (Rigidbody* b : _bodies) {
        b->_moving = Live(*b) && b->WillMove(gravity);
        if (b->_moving) {
            // The move is measured from the transform rather than derived from velocity, so it
            // matches what Integrate really did.
            const float startZ = b->transform().position().z;
            b->Integrate(dt, gravity);
            b->_stepMoveZ = b->transform().position().z - startZ;
        }
    }

    for (Collider* c : _colliders) {
        ResolveBody(*c);
        c->_sortKey = OUT_OF_STEP;
        // A collider skipped here keeps the infinite key, so it forms no pairs and its standing
        // contacts end in this step.
        if (!Live(*c) || !c->ComputeWorldBox(c->_swept))
            continue;
        if (c->_body && c->_body->_moving) {
            // A box now at z 10..11 whose body moved by +5 becomes 5..11; after a move of -5 it
            // becomes 10..16. Only the side it came from is stretched.
            const float back = c->_body->_stepMoveZ;
            c->_swept.min.z = std::min(c->_swept.min.z, c->_swept.min.z - back);
            c->_swept.max.z = std::max(c->_swept.max.z, c->_swept.max.z - back);
        }
        c->_sortKey = c->_swept.min.z;
    }

    SortColliders();
    FindPairs();
    UpdateContacts();
    Dispatch();
    _stepping = false;
}

// Insertion sort: from one step to the next the order barely changes, so this is close to linear.
void PhysicsWorld::SortColliders()
{
    for (std::size_t i = 1; i < _colliders.size(); ++i) {
        Collider* c = _colliders[i];
        std::size_t j = i;
        // The comparison is strict, so entries already in order are not moved.
        while (j > 0 && Before(c, _colliders[j - 1], c->_sortKey, _colliders[j - 1]->_sortKey)) {
            _colliders[j] = _colliders[j - 1];
            _colliders[j]->_slot = j;
            --j;
        }
        _colliders[j] = c;
        c->_slot = j;
    }
}

// Sweep along z. Boxes with a body are tested against every box open at that z; static boxes only
// against those with a body, so a pile of parked static colliders costs nothing per pair.
void PhysicsWorld::FindPairs()
{
    _found.clear();
    _activeBodies.clear();
    _activeStatics.clear();
    for (Collider* c : _colliders) {
        // Infinite keys sort last, so the first one ends the sweep.
        if (c->_sortKey == OUT_OF_STEP)
            break;
        const float z = c->_swept.min.z;
        auto scan = [&](std::vector<Collider*>& open) {
            // Compacts the open list in place while testing it: boxes that ended before z are
            // dropped and the rest slide down. A box ending exactly at z stays, matching Overlaps,
            // which counts touching faces.
            std::size_t kept = 0;
            for (Collider* o : open) {
                if (o->_swept.max.z < z)
                    continue; // closed for good: every later box starts further on
                open[kept++] = o;
                TestPair(o, c);
            }
            open.resize(kept);
        };
        // The current box joins a list only after the scans, so it is never tested against itself,
        // and each pair is met once.
        scan(_activeBodies);
        if (c->_body)
            scan(_activeStatics);
        (c->_body ? _activeBodies : _activeStatics).push_back(c);
    }
    // The sweep finds pairs in z order; UpdateContacts needs them in the key order of _contacts.
    std::sort(_found.begin(), _found.end(),
              [](const Contact& l, const Contact& r) { return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB; });
}

void PhysicsWorld::TestPair(Collider* first, Collider* second)
{
    // Also turns away two static colliders, since both bodies are null then.
    if (first->_body == second->_body)
        return;
    const WorldBox& p = first->_swept;
    const WorldBox& q = second->_swept;
    if (!p.Overlaps(q))
        return;
    if (GetIgnoreLayerCollision(first->gameObject().layer, second->gameObject().layer))
        return;
    // The older collider becomes side a, so a pair has the same keys whichever box the sweep met
    // first. p and q stay bound to their boxes, and the overlap is the same either way round.
    if (first->CreationIndex() > second->CreationIndex())
        std::swap(first, second);
    // The overlap runs from the larger min to the smaller max: x ranges 0..2 and 1..5 share 1..2,
    // so the point has x = 1.5.
    const Vector3 lo{std::max(p.min.x, q.min.x), std::max(p.min.y, q.min.y), std::max(p.min.z, q.min.z)};
    const Vector3 hi{std::min(p.max.x, q.max.x), std::min(p.max.y, q.max.y), std::min(p.max.z, q.max.z)};
    _found.push_back(Contact{first, second, first->CreationIndex(), second->CreationIndex(), (lo + hi) * 0.5f,
                             first->isTrigger || second->isTrigger});
}

// Merges this step's pairs with the standing contacts: new pairs are enters, vanished ones exits.
void PhysicsWorld::UpdateContacts()
{
    _next.clear();
    _exits.clear();
    _enters.clear();
    std::size_t i = 0, j = 0;
    auto less = [](const Contact& l, const Contact& r) { return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB; };
    // Both lists ascend by key, so one pass is enough. Standing (1,2), (1,4) against found (1,4),
    // (2,3) gives exit (1,2), kept (1,4) and enter (2,3).
    while (i < _contacts.size() || j < _found.size()) {
        if (j == _found.size() || (i < _contacts.size() && less(_contacts[i], _found[j]))) {
            _exits.push_back(_contacts[i++]);
        } else if (i == _contacts.size() || less(_found[j], _contacts[i])) {
            _next.push_back(_found[j]);
            _enters.emplace_back(_found[j].keyA, _found[j].keyB);
            ++j;
        } else {
            // The old entry is carried over with only its point renewed. Its heard flags must
            // survive for the exit, and its trigger flag stays as it was at the enter, so both use
            // the same kind of hook.
            Contact kept = _contacts[i++];
            kept.point = _found[j++].point;
            _next.push_back(kept);
        }
    }
    _contacts.swap(_next);
}

void PhysicsWorld::Dispatch()
{
    // Hooks may end contacts (which only touches _contacts), so each enter is looked up again.
    for (const Contact& k : _exits)
        DeliverExit(k);
    for (const auto& [keyA, keyB] : _enters) {
        Contact* k = FindContact(keyA, keyB);
        if (!k)
            continue;
        // Set before the call, so if the hook itself ends the contact, this side still gets its
        // exit while the other side, not yet told, gets none.
        k->heardA = true;
        Collider* a = k->a;
        Collider* b = k->b;
        // Copied out because the hook may erase entries from _contacts, after which k no longer
        // points at this contact.
        const Vector3 point = k->point;
        const bool trigger = k->trigger;
        ContactDispatch::Notify(ContactDispatch::Phase::Enter, trigger, *a, *b, point);
        k = FindContact(keyA, keyB);
        if (!k)
            continue;
        k->heardB = true;
        ContactDispatch::Notify(ContactDispatch::Phase::Enter, trigger, *b, *a, point);
    }
}

template <class Pred> void PhysicsWorld::EndContacts(Pred matches, bool deliverExits)
{
    // The kept list, unless an exit handler removing a collider has it already.
    std::vector<Contact> ended = std::move(_endedContacts);
    ended.clear();
    // Matches are all taken out before any hook runs, so a removal made inside a hook cannot
    // deliver the same exit twice. Erasing keeps the remaining order, which FindContact depends
    // on.
    std::erase_if(_contacts, [&](const Contact& k) {
        if (!matches(k))
            return false;
        ended.push_back(k);
        return true;
    });
    if (deliverExits)
        for (const Contact& k : ended)
            DeliverExit(k);
    ended.clear();
    _endedContacts = std::move(ended);
}

void PhysicsWorld::DeliverExit(const Contact& k)
{
    if (k.heardA)
        ContactDispatch::Notify(ContactDispatch::Phase::Exit, k.trigger, *k.a, *k.b, k.point);
    if (k.heardB)
        ContactDispatch::Notify(ContactDispatch::Phase::Exit, k.trigger, *k.b, *k.a, k.point);
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t keyA, std::uint64_t keyB)
{
    // A binary search over the (keyA, keyB) order. It finds the first entry not below the key, so
    // equality still has to be checked.
    auto it = std::lower_bound(_contacts.begin(), _contacts.end(), std::pair{keyA, keyB},
                               [](const Contact& k, const std::pair<std::uint64_t, std::uint64_t>& key) {
                                   return k.keyA != key.first ? k.keyA < key.first : k.keyB < key.second;
                               });
    return it != _contacts.end() && it->keyA == keyA && it->keyB == keyB ? &*it : nullptr;
}

} // namespace engine
