/*
 * Keeps the transform tree and works out world poses on demand from the public local fields. A
 * world read on a child climbs to the root through CachedPose, which recomputes a level only if
 * its local values or its parent's stamp differ from the cached ones. World setters go the other
 * way, turning the wanted value into a local one through the parent's pose. Changes to the tree
 * itself raise version counters, so a caller can tell by one comparison whether a cached lookup
 * still holds.
 */
#include "engine/core/Transform.h"
#include "engine/core/PathSegments.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

// Bit for bit, so that a change of sign of a zero or a NaN counts as a change too.
template <class T> static bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

const Transform::Pose& Transform::CachedPose() const
{
    static std::uint64_t lastStamp = 0;
    // The parent is brought up to date first because the next line reads its stamp; an old stamp
    // there would let an outdated pose pass as current.
    const Pose* above = _parent ? &_parent->CachedPose() : nullptr;
    const std::uint64_t parentStamp = _parent ? _parent->_pose.stamp : 0;
    PoseCache& c = _pose;
    // A root has parent stamp 0, and so has a cache that was never filled; the test for a stamp of
    // 0 tells them apart.
    if (c.stamp != 0 && c.parentStamp == parentStamp && SameBits(c.localPosition, localPosition) &&
        SameBits(c.localRotation, localRotation) && SameBits(c.localScale, localScale))
        return c.world;
    // Scale, then rotate, then move: under an unrotated parent at x 10 with scale 2, local x 1
    // lands at 10 + 2 * 1 = 12. Scales multiply per axis, so shear is not represented.
    if (above)
        c.world = {above->position + above->rotation * Vector3::Scale(above->scale, localPosition),
                   above->rotation * localRotation, Vector3::Scale(above->scale, localScale)};
    else
        c.world = {localPosition, localRotation, localScale};
    c.localPosition = localPosition;
    c.localRotation = localRotation;
    c.localScale = localScale;
    c.parentStamp = parentStamp;
    c.stamp = ++lastStamp;
    return c.world;
}

void Transform::SetPosition(Vector3 p)
{
    localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quaternion q)
{
    localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * q).Normalized() : q;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    const Pose& p = CachedPose();
    return p.position + p.rotation * Vector3::Scale(p.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Pose& p = CachedPose();
    Vector3 v = Quaternion::Inverse(p.rotation) * (world - p.position);
    // An axis scaled to zero has no inverse, so it yields 0 rather than an infinity.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, p.scale.x), div(v.y, p.scale.y), div(v.z, p.scale.z)};
}

void Transform::Translate(Vector3 delta, Space space)
{
    // A Self delta is turned but not scaled, so its length is in world units.
    Vector3 worldDelta = space == Space::Self ? TransformDirection(delta) : delta;
    SetPosition(position() + worldDelta);
}

void Transform::Rotate(Vector3 eulerDeg, Space space)
{
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        localRotation = (localRotation * r).Normalized();
    else
        SetRotation((r * rotation()).Normalized());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up)
{
    Vector3 dir = worldTarget - position();
    // A target at this transform's own position gives no direction, so the rotation stays as it
    // is.
    if (dir.SqrMagnitude() > Mathf::EPSILON)
        SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::DetachFromParent()
{
    if (!_parent)
        return;
    // Marked while the link still stands, since the walk follows _parent and could not reach the
    // old ancestors afterwards.
    _parent->MarkTreeChanged();
    std::erase(_parent->_children, this);
    _parent = nullptr;
    ++_parentingVersion;
}

void Transform::MarkTreeChanged()
{
    const std::uint64_t version = ++_lastTreeVersion;
    for (Transform* t = this; t; t = t->_parent)
        t->_treeVersion = version;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == _parent)
        return;
    // A loop in the tree would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: '" + gameObject().name + "' cannot be parented under its own descendant");
        return;
    }
    // Taken before the link changes; later reads would already go through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    DetachFromParent();
    _parent = newParent;
    ++_parentingVersion;
    if (newParent) {
        newParent->_children.push_back(this);
        if (newParent->gameObject().scene() != gameObject().scene())
            gameObject().MoveToScene(newParent->gameObject().scene());
    } else {
        // A new root comes last among the roots.
        SetAsLastSibling();
    }
    // Without this the local values stay and the object moves along with its new parent. World
    // scale 4 under a parent of scale 2 becomes local scale 2.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    MarkTreeChanged();
    gameObject().RefreshActive();
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other)
            return true;
    return false;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return _children[std::size_t(index)];
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        std::string_view segment = PopPathSegment(path);
        if (segment.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject().name == segment && !child->gameObject().IsMarkedForDestroy()) {
                // The first match is final: if two children are named A and only the second holds
                // B, "A/B" is not found.
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

std::string Transform::Path() const
{
    std::string path = gameObject().name;
    for (const Transform* t = _parent; t; t = t->_parent)
        path = t->gameObject().name + "/" + path;
    return path;
}

int Transform::GetSiblingIndex() const
{
    if (!_parent)
        return gameObject().scene()->RootIndex(&gameObject());
    auto& siblings = _parent->_children;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!_parent) {
        gameObject().scene()->SetRootIndex(&gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    // Removed first, so the index counts among the other siblings: moving A to 1 in A, B, C gives
    // B, A, C.
    std::erase(siblings, this);
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    _parent->MarkTreeChanged();
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(std::numeric_limits<int>::max());
}

} // namespace engine
