/*
 * Moves a content rect under a viewport by writing its anchored position, from three sources: drag
 * events, the per-frame spring and inertia, and the normalised setters. Limits come from comparing
 * the two rects in the viewport's space, and CalculateOffset turns a breach into the shift that
 * cures it. Drag events place the content at once, while LateUpdate measures the resulting speed,
 * so that letting go continues the motion. LateUpdate also raises onValueChanged by comparing
 * positions between frames, which catches moves made by other code too.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect);

// Springing back stops this close to the limit, rather than creeping closer frame after frame.
static constexpr float SNAP = 0.01f;
// Speeds below this (units a second) are a stop.
static constexpr float MIN_SPEED = 1.0f;

static float& Axis(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

static float Axis(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// How far the content follows a drag `overStretching` past its limit: less the further it goes.
static float RubberDelta(float overStretching, float viewSize)
{
    // A view without size would divide by zero below, so the content then stays at its limit.
    if (viewSize <= 0)
        return 0;
    const float stretch = std::fabs(overStretching) * 0.55f / viewSize;
    // The result approaches viewSize but never reaches it. With a view of 100, pulling 100 past
    // the limit gives a stretch of 0.55 and a movement of about 35.5. The sign follows
    // overStretching.
    return (1.0f - 1.0f / (stretch + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

static Affine2D LocalPose(const Transform& t)
{
    const Quaternion& q = t.localRotation;
    // An unrotated transform skips the conversion to Euler angles and gets exactly 0 degrees. Only
    // the turn about z matters in the flat UI plane.
    const float degrees = (q.x == 0 && q.y == 0 && q.z == 0) ? 0.0f : t.localEulerAngles().z;
    return Affine2D::TRS({t.localPosition.x, t.localPosition.y}, degrees, {t.localScale.x, t.localScale.y});
}

void ScrollRect::Fields(Archive& a)
{
    a("content", content);
    a("viewport", viewport);
    a("horizontal", horizontal);
    a("vertical", vertical);
    a("movementType", movementType);
    a("elasticity", elasticity);
    a("inertia", inertia);
    a("decelerationRate", decelerationRate);
}

// The returned pointer can be null when neither the viewport reference nor this object has a rect
// transform, so callers check it.
RectTransform* ScrollRect::View() const
{
    if (RectTransform* v = viewport.get())
        return v;
    return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const
{
    const RectTransform* view = View();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const
{
    RectTransform* c = content.get();
    const RectTransform* view = View();
    if (!c || !view)
        return {};
    c->anchoredPosition(); // brings the local position up to date with the parent's rect
    Affine2D toView;
    const Transform* at = &c->transform();
    // Climbs from the content towards the viewport, putting each parent's pose in front of those
    // gathered so far. It stops before the viewport's own pose, which leaves the result in the
    // viewport's local space. Running out of parents leaves `at` null.
    for (; at && at != &view->transform(); at = at->parent())
        toView = LocalPose(*at) * toView;
    if (!at) {
        // Not below the viewport: through the screen.
        Affine2D screenToView;
        view->LocalToScreen().Invert(screenToView);
        toView = screenToView * c->LocalToScreen();
    }
    const Rect r = c->rect();
    const Vector2 corners[4] = {toView.Apply(r.min()), toView.Apply({r.xMin(), r.yMax()}), toView.Apply(r.max()),
                                toView.Apply({r.xMax(), r.yMin()})};
    // The smallest upright box around all four corners, since rotation or a negative scale can
    // make any corner the extreme one.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown about its pivot, so that it
    // rests where its pivot puts it (a list pivoted at its top stays at the top).
    const Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis) {
        // For a view 100 tall and content 40 tall pivoted at its top (y = 1), the excess is 60:
        // the lower edge drops by 60 and the upper edge stays.
        const float excess = Axis(viewSize, axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (excess > 0) {
            Axis(lo, axis) -= excess * Axis(c->pivot, axis);
            Axis(hi, axis) += excess * (1.0f - Axis(c->pivot, axis));
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The result is zero on an axis that does not scroll or is within its limits. For a view from 0 to
// 100 and content from 0 to 300, a delta of 20 leaves a gap of 20 at the low end and gives -20; a
// delta of -230 puts the high end at 70 and gives 30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content)
        return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const Vector2 lo = bounds.min() + delta, hi = bounds.max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical))
            continue;
        if (Axis(lo, axis) > Axis(view.min(), axis))
            Axis(offset, axis) = Axis(view.min(), axis) - Axis(lo, axis);
        else if (Axis(hi, axis) < Axis(view.max(), axis))
            Axis(offset, axis) = Axis(view.max(), axis) - Axis(hi, axis);
    }
    return offset;
}

// For a view from 0 to 100 and content from -50 to 250, 200 units are hidden and 50 of them lie
// below the view, giving 0.25. The value is not clamped, so stretched content reads below 0 or
// above 1.
float ScrollRect::NormalizedOn(int axis) const
{
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    const float shifted = Axis(view.min(), axis) - Axis(bounds.min(), axis);
    // With nothing to scroll the division has no meaning, so the answer is one end or the other,
    // with SNAP absorbing rounding.
    if (hidden <= 0)
        return shifted > SNAP ? 1.0f : 0.0f;
    return shifted / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value)
{
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value))
        return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    // In the same example a value of 0.75 wants the content's low edge at -150, so it moves by
    // -100 from -50. Values outside 0 to 1 are accepted and place it past its limits.
    const float wantedMin = Axis(view.min(), axis) - value * hidden;
    const float move = wantedMin - Axis(bounds.min(), axis);
    if (std::fabs(move) < SNAP)
        return;
    Vector2 position = c->anchoredPosition();
    Axis(position, axis) += move;
    c->SetAnchoredPosition(position);
    // Stops leftover speed on this axis, which would otherwise carry the content away from the
    // place just set.
    Axis(_velocity, axis) = 0;
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedOn(0, value.x);
    SetNormalizedOn(1, value.y);
}

float ScrollRect::horizontalNormalizedPosition() const
{
    return NormalizedOn(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedOn(0, value);
}

float ScrollRect::verticalNormalizedPosition() const
{
    return NormalizedOn(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedOn(1, value);
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* c = content.get();
    if (!c)
        return;
    const Vector2 now = c->anchoredPosition();
    // A locked axis keeps its current value, whatever the drag or LateUpdate worked out for it.
    if (!horizontal)
        position.x = now.x;
    if (!vertical)
        position.y = now.y;
    if (!(position == now))
        c->SetAnchoredPosition(position);
}

bool ScrollRect::PointerLocal(const PointerEventData& data, Vector2& local) const
{
    const RectTransform* view = View();
    return view && view->ScreenToLocal(data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    // A finger on a moving list stops it.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    // A drag starts only once the pointer maps into the view, because OnDrag measures from both
    // start points recorded here.
    if (!isActiveAndEnabled() || !content || !PointerLocal(data, _pointerStart))
        return;
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    Vector2 local;
    if (!_dragging || !isActiveAndEnabled() || !content || !PointerLocal(data, local))
        return;
    // Measured from the start of the drag, not from the last event, so rubber-band resistance and
    // rounding do not build up over many events.
    Vector2 position = _contentStart + (local - _pointerStart);
    // The content's bounds are those of its present place, so the wanted position is passed as a
    // difference from it.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::OnDisable()
{
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime();
    // Without elapsed time there is nothing to advance, and the drag speed below divides by dt.
    if (!c || dt <= 0)
        return;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(_velocity, axis);
            float& at = Axis(position, axis);
            const float over = Axis(offset, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                speed = 0;
            } else if (movementType == MovementType::Elastic && over != 0) {
                const float target = at + over;
                // The speed gained by a drag or by inertia feeds the spring, so content thrown
                // past its end goes on smoothly before turning back.
                at = Mathf::SmoothDamp(at, target, speed, std::max(elasticity, 0.0f), dt);
                // The spring keeps its own speed until it is home: cut short, it would creep.
                if (std::fabs(target - at) < SNAP) {
                    at = target;
                    speed = 0;
                }
            } else if (inertia) {
                // Raising to the power dt makes the slowdown independent of frame rate: at 0.135,
                // a speed of 1000 falls to 135 after one second, however many frames that took.
                speed *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(speed) < MIN_SPEED)
                    speed = 0;
                at += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Inertia may have carried this step over the limit, so the new position is corrected
        // before it is written.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    const Vector2 now = c->anchoredPosition();
    if (_dragging && inertia) {
        // Blends towards the latest drag speed by a tenth for each 0.01 s, so one jerky frame does
        // not decide the throw and a finger held still lets the speed die away. The cap of 1 keeps
        // a long frame from overshooting.
        const Vector2 dragSpeed = (now - _previousPosition) / dt;
        const float k = std::min(dt * 10.0f, 1.0f);
        _velocity = _velocity + (dragSpeed - _velocity) * k;
    }
    // The first run only records a position, having nothing to compare with. Since `now` was read
    // before the event, a listener that moves the content causes another event on the next frame.
    if (_hasPrevious && !(now == _previousPosition))
        onValueChanged.Raise(normalizedPosition());
    _previousPosition = now;
    _hasPrevious = true;
}

} // namespace engine
