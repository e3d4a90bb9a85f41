/*
 * Keeps a UI rect placed against its parent's rect. The anchored position is not stored: it is the
 * local position minus _reference, the point that the anchors and pivot pick in the parent's rect.
 * When that point moves, Place shifts the local position by the same amount, so the anchored
 * position holds. Code that reads or sets the position calls Sync first, while sizes are worked
 * out afresh from the parents. Screen maps come from multiplying the poses from the root canvas
 * down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

RectTransform& RectTransform::Of(SceneObject& object)
{
    if (auto* rt = object.GetComponent<RectTransform>())
        return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const
{
    const Transform* p = transform().parent();
    if (!p)
        return nullptr;
    // The lookup is cached per parent and its tree version, a null result included, so it is
    // repeated only when one of the two changes.
    if (p != _parentRectOf || p->treeVersion() != _parentRectVersion) {
        _parentRect = p->gameObject().GetComponent<RectTransform>();
        _parentRectOf = p;
        _parentRectVersion = p->treeVersion();
    }
    return _parentRect;
}

void RectTransform::Fields(Archive& a)
{
    a("anchorMin", anchorMin);
    a("anchorMax", anchorMax);
    a("pivot", pivot);
    a("sizeDelta", sizeDelta);
    // Components are read before they join their object, so the position waits in the reference
    // point: placed against the real one at the first layout, the local position comes out right.
    Vector2 anchored = -_reference;
    a("anchoredPosition", anchored);
    // With a local position of 0 and an anchored x of 10, _reference becomes -10. If the first
    // placement finds the real point at 50, it adds 50 - (-10) = 60, which is 50 plus the anchored
    // 10.
    if (a.isReading())
        _reference = -anchored;
}

void RectTransform::ParentFrame(Vector2& size, Vector2& pivotOut) const
{
    if (const RectTransform* parent = parentRect()) {
        size = parent->size();
        pivotOut = parent->pivot;
        return;
    }
    // Without a parent rect the object stands in as its own frame, centred.
    size = sizeDelta;
    pivotOut = {0.5f, 0.5f};
}

Vector2 RectTransform::ReferencePoint(Vector2 parentSize, Vector2 parentPivot) const
{
    // The parent's local origin is its pivot, so its lower-left corner lies at minus pivot times
    // size. For a parent 200 wide with pivot 0.5, anchors 0 to 1 and an own pivot of 0.25, the
    // point is -100 + 200 * 0.25 = -50.
    const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {parentMin.x + parentSize.x * anchor.x, parentMin.y + parentSize.y * anchor.y};
}

Vector2 RectTransform::Place(Vector2 parentSize, Vector2 parentPivot)
{
    if (parentRect()) {
        const Vector2 reference = ReferencePoint(parentSize, parentPivot);
        // Placing again with nothing changed writes nothing, so this can be called as often as
        // needed.
        if (!(reference == _reference)) {
            Vector3& local = transform().localPosition;
            local.x += reference.x - _reference.x;
            local.y += reference.y - _reference.y;
            _reference = reference;
        }
        return SizeIn(parentSize);
    }
    return sizeDelta;
}

void RectTransform::Sync() const
{
    if (!parentRect())
        return;
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    // Only const on the outside: a getter that syncs may move the local position and _reference.
    // Place's returned size is not needed here.
    const_cast<RectTransform*>(this)->Place(parentSize, parentPivot);
}

Vector2 RectTransform::size() const
{
    if (!parentRect())
        return sizeDelta;
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    // The parent's size is found the same way, so the call climbs until a rect without a parent
    // rect, whose size is its sizeDelta.
    return SizeIn(parentSize);
}

Rect RectTransform::rect() const
{
    const Vector2 s = size();
    // Local coordinates start at the pivot: a width of 100 with pivot 0.5 runs from -50 to 50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    const Vector3& local = transform().localPosition;
    return {local.x - _reference.x, local.y - _reference.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p)
{
    // Needed before _reference is used; otherwise the next placement would shift the position just
    // set by the outstanding change.
    Sync();
    Vector3& local = transform().localPosition;
    local.x = _reference.x + p.x;
    local.y = _reference.y + p.y;
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform().localPosition.z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p)
{
    SetAnchoredPosition({p.x, p.y});
    transform().localPosition.z = p.z;
}

Vector2 RectTransform::offsetMin() const
{
    const Vector2 p = anchoredPosition();
    // An anchored x of 10 with a sizeDelta of 100 and pivot 0.5 gives -40 here and 60 from
    // offsetMax.
    return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const
{
    const Vector2 p = anchoredPosition();
    return {p.x + sizeDelta.x * (1.0f - pivot.x), p.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    // Keeps offsetMax where it is. From offsets -40 and 60 with pivot 0.5, setting -20 gives a
    // change of 20: sizeDelta drops from 100 to 80 and the position goes from 10 to 20, so the far
    // side is still 20 + 40 = 60. The change must be measured before sizeDelta is altered.
    const Vector2 offset = v - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + Vector2{offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    // The mirror case, holding offsetMin: growth moves the position by the pivot's share, so a
    // pivot of 0 does not move it at all.
    const Vector2 offset = v - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + Vector2{offset.x * pivot.x, offset.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float wanted)
{
    Vector2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    // The size is the anchors' span plus sizeDelta, so the span comes off: with a span of 200, a
    // wanted 150 stores -50. Without a parent rect the span is 0 and sizeDelta is the size itself.
    const Vector2 span = parentRect() ? SpanOf(parentSize) : Vector2{};
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = wanted - span.x;
    else
        sizeDelta.y = wanted - span.y;
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float wanted)
{
    const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    const bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    // Read before the anchors change, so the axis left alone keeps its anchored position.
    Vector2 position = anchoredPosition();
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = wanted;
        position.x = far ? -inset - wanted * (1.0f - pivot.x) : inset + wanted * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = wanted;
        // From the top, an inset of 10 and a size of 40 with pivot 0.5 give -10 - 20 = -30, which
        // puts the upper edge 10 below the parent's.
        position.y = far ? -inset - wanted * (1.0f - pivot.y) : inset + wanted * pivot.y;
    }
    // Comes after the anchors are set, since it syncs _reference to them before placing.
    SetAnchoredPosition(position);
}

Affine2D RectTransform::LocalToScreen() const
{
    const Transform& t = transform();
    // The root canvas ends the climb and supplies the screen map; its own local pose is not
    // applied.
    if (const Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->RootToScreen();
    // The local position moves with the parent's rect: bring it up to date before reading it.
    Sync();
    const Quaternion& q = t.localRotation;
    // Only the turn about z is used. No rotation gives exactly 0, which keeps the map axis-aligned
    // when the parents' maps are too.
    const float degrees = (q.x == 0 && q.y == 0 && q.z == 0) ? 0.0f : t.localEulerAngles().z;
    const Affine2D local =
        Affine2D::TRS({t.localPosition.x, t.localPosition.y}, degrees, {t.localScale.x, t.localScale.y});
    if (const RectTransform* parent = parentRect())
        return parent->LocalToScreen() * local;
    return local;
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const
{
    // The order is lower-left, upper-left, upper-right, lower-right in the rect's own space, so a
    // rotated rect keeps it whatever corner ends up lowest on screen.
    const Rect r = rect();
    const Affine2D m = LocalToScreen();
    corners[0] = m.Apply({r.xMin(), r.yMin()});
    corners[1] = m.Apply({r.xMin(), r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.yMin()});
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const
{
    Affine2D inverse;
    // A scale of 0 here or in a parent cannot be undone; `local` is then left untouched.
    if (!LocalToScreen().Invert(inverse))
        return false;
    local = inverse.Apply(screen);
    return true;
}

} // namespace engine
