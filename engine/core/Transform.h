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

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg); }
    Vector3 lossyScale() const;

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

    // World position, rotation and scale together, in one walk up the parents.
    struct Pose
    {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Pose WorldPose() const;

    // Moves on whenever the tree below (and including) this transform changes shape: a child added,
    // removed or reordered, an object activated or deactivated, a component attached or destroyed.
    // Caches of a subtree (the UI's) compare it instead of walking the subtree every frame.
    std::uint64_t treeVersion() const { return _treeVersion; }
    // Moves this transform's tree version and its ancestors' on.
    void MarkTreeChanged();

private:
    friend class SceneObject;
    void DetachFromParent();

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _treeVersion = 0;
};

} // namespace engine
