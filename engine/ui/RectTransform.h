#pragma once
// The rectangle of a UI element inside its parent's: anchors (fractions of the parent's rect that the
// element's corners follow), a pivot (the point of the element that sits at its position) and a size
// delta (the size beyond what the anchors span). It lives beside the object's Transform, whose local
// position stays the one stored position: the anchored position is derived from it and the anchor
// reference point in the parent, and when the parent's rect or the anchors change, the local position
// follows so that the anchored position is kept. Transform tweens and clips therefore move UI too.
//
// Units are canvas units (screen pixels divided by the canvas scale), y up. A root canvas's rect is the
// screen; see Canvas.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <cstdint>

namespace engine {

class Canvas;

enum class RectAxis
{
    Horizontal,
    Vertical
};

template <> struct EnumNames<RectAxis>
{
    static constexpr std::pair<RectAxis, std::string_view> values[] = {{RectAxis::Horizontal, "Horizontal"},
                                                                       {RectAxis::Vertical, "Vertical"}};
};

enum class RectEdge
{
    Left,
    Right,
    Top,
    Bottom
};

class RectTransform : public Component
{
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    RectTransform() { _wantsCallbacks = false; }

    // The object's rect transform, added when it has none.
    static RectTransform& Of(SceneObject& object);
    // The parent's rect transform; null at a root or under an object without one.
    RectTransform* parentRect() const;

    // "anchoredPosition" is read as a [x, y] field and placed on the local position.
    void Fields(Archive& a) override;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 p);
    // The lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the element to one edge of the parent, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rect in the element's own space, relative to its pivot.
    Rect rect() const;
    Vector2 size() const;
    // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    // The map from this element's local space to screen pixels.
    Affine2D LocalToScreen() const;
    // False when the element is collapsed (a scale of 0) and no point maps back.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;

    // Layout: the size of this rect in a parent of `parentSize` and pivot `parentPivot`, after moving
    // the local position so that the anchored position is kept.
    Vector2 Place(Vector2 parentSize, Vector2 parentPivot);
    // The anchor reference point in the parent's space.
    Vector2 ReferencePoint(Vector2 parentSize, Vector2 parentPivot) const;
    Vector2 SizeIn(Vector2 parentSize) const { return SpanOf(parentSize) + sizeDelta; }

private:
    Vector2 SpanOf(Vector2 parentSize) const
    {
        return {parentSize.x * (anchorMax.x - anchorMin.x), parentSize.y * (anchorMax.y - anchorMin.y)};
    }
    // The parent's size and pivot; for a root, the canvas size (or this size delta) with pivot 0.5.
    void ParentFrame(Vector2& size, Vector2& pivotOut) const;
    // Moves the local position with the reference point as it is now.
    void Sync() const;

    mutable Vector2 _reference; // the reference point the local position was last measured from
    // The parent's rect transform as last looked up, while the parent keeps its components.
    mutable RectTransform* _parentRect = nullptr;
    mutable const Transform* _parentRectOf = nullptr;
    mutable std::uint64_t _parentRectVersion = 0;
};

} // namespace engine
