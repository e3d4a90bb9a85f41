#pragma once
// A scroll view: the player drags its content inside the viewport, horizontally and/or vertically.
// Past the content's ends it stops (Clamped) or stretches and springs back (Elastic); let go, it
// keeps its speed and slows down (inertia). The movement runs on unscaled time in LateUpdate, so a
// list in a pause menu scrolls. The drag handlers are public so that a scroll view inside another
// can hand a drag along its parent's axis over to the parent.

#include "engine/assets/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    // The content is a child of the viewport (unrotated, unscaled against it).
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // this object's rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes back
    bool inertia = true;
    float decelerationRate = 0.135f; // the part of the speed left after a second
    Event<Vector2> onValueChanged;   // the normalised position, when the content moved

    void Fields(Archive& a) override;

    // 0 at the left and bottom, 1 at the right and top, over the content's size beyond the viewport's.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool dragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Both in the viewport's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move (by `delta` from where it is) to be back within its limits.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    void SetContentPosition(Vector2 position);
    bool PointerLocal(const PointerEventData& data, Vector2& local) const;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
};

template <> struct EnumNames<ScrollRect::MovementType>
{
    static constexpr std::pair<ScrollRect::MovementType, std::string_view> values[] = {
        {ScrollRect::MovementType::Unrestricted, "Unrestricted"},
        {ScrollRect::MovementType::Elastic, "Elastic"},
        {ScrollRect::MovementType::Clamped, "Clamped"}};
};

} // namespace engine
