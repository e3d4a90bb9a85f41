#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space
{
    Self,
    World
};

class Transform : public Component
{
public:
    Transform() { _wantsCallbacks = false; }

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Vector3 position() const { return _parent ? CachedPose().position : localPosition; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return _parent ? CachedPose().rotation : localRotation; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
    Vector3 lossyScale() const { return _parent ? CachedPose().scale : localScale; }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* parent() const { return _parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Slash-separated path of child names below this transform ("A/B/C"); inactive children count.
    Transform* Find(std::string_view path) const;
    // Path from the root to this transform, for messages.
    std::string Path() const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // World position, rotation and scale together.
    struct Pose
    {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const { return CachedPose(); }
    // Moves on whenever the world pose may have changed: equal stamps mean the same pose, bit for bit.
    std::uint64_t poseStamp() const
    {
        CachedPose();
        return _pose.stamp;
    }
    // Moves on whenever any transform changes parent.
    static std::uint64_t parentingVersion() { return _parentingVersion; }

    // Moves on whenever the tree below (and including) this transform changes shape: a child added,
    // removed or reordered, an object activated or deactivated, a component attached or destroyed.
    // Caches of a subtree (the UI's) compare it instead of walking the subtree every frame. Versions
    // come from one counter shared by every transform, so no two changes anywhere give the same
    // value: a cache keyed on a transform and its version cannot be fooled by a new transform at a
    // freed one's address.
    std::uint64_t treeVersion() const { return _treeVersion; }
    // Moves this transform's tree version and its ancestors' on.
    void MarkTreeChanged();
    // The root above this transform and the root's tree version: while the key stays equal, this
    // transform has the same ancestors and they have the same components. Caches of a lookup up
    // the parents compare it instead of looking again.
    struct TreeKey
    {
        const Transform* root = nullptr;
        std::uint64_t version = 0;
        bool operator==(const TreeKey&) const = default;
    };
    TreeKey treeKey() const
    {
        const Transform* t = this;
        while (t->_parent)
            t = t->_parent;
        return {t, t->_treeVersion};
    }

private:
    friend class SceneObject;
    void DetachFromParent();

    // The world pose, computed again only when a local value here or a pose above has changed since.
    // The local fields are public, so a change is found by comparing them with the ones the pose was
    // computed from: cheaper than the quaternion products it saves, and nothing can forget to flag it.
    const Pose& CachedPose() const;

    struct PoseCache
    {
        Pose world;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        std::uint64_t parentStamp = 0; // the parent's stamp the pose was computed from (0: no parent)
        std::uint64_t stamp = 0;       // unique to each computed pose; 0 before the first
    };
    mutable PoseCache _pose;
    static inline std::uint64_t _parentingVersion = 0;
    static inline std::uint64_t _lastTreeVersion = 0;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _treeVersion = 0;
};

} // namespace engine
