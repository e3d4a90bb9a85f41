/*
 * Follows each touch and the mouse as a pointer record and sends UI handlers the events that its
 * changes imply. Each round raycasts a pointer, updates its hover chain, then presses, moves or
 * lifts it. Records live in the active list from Acquire to Release and are then kept as spares
 * for reuse. Handlers run synchronously in the middle of these steps, so the order in which fields
 * are set decides what they see.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/TouchGestures.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

EventSystem::EventSystem(const UiSystem& ui) : _ui(ui) {}
EventSystem::~EventSystem() = default;

static float UnscaledNow()
{
    return TimeState::Seconds(Runtime::Current().time().unscaledTimeNs);
}

bool EventSystem::IsPointerOverGui(Vector2 screen) const
{
    return _ui.RaycastTop(screen) != nullptr;
}

float EventSystem::DragThresholdPixels() const
{
    const float dpi = Runtime::HasCurrent() ? Runtime::Current().screen().dpi : REFERENCE_DPI;
    // With the default threshold of 10, a 320 dpi screen needs 20 pixels. An unknown dpi counts as
    // the reference, giving 10.
    return dragThreshold * (dpi > 0 ? dpi : REFERENCE_DPI) / REFERENCE_DPI;
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const
{
    for (const auto& p : _pointers)
        if (p->pointerId == pointerId)
            return p.get();
    return nullptr;
}

PointerEventData* EventSystem::Pointer(int pointerId)
{
    return const_cast<PointerEventData*>(FindPointer(pointerId));
}

// Returns the record already followed under this id or starts a blank one. Records are held by
// unique_ptr, so the reference stays valid when the list grows.
PointerEventData& EventSystem::Acquire(int pointerId)
{
    if (PointerEventData* known = Pointer(pointerId))
        return *known;
    std::unique_ptr<PointerEventData> p;
    if (_spare.empty()) {
        p = std::make_unique<PointerEventData>();
    } else {
        // Reused with the room of its hover chain.
        p = std::move(_spare.back());
        _spare.pop_back();
        std::vector<Ref<SceneObject>> hovered = std::move(p->hovered);
        hovered.clear();
        *p = PointerEventData{};
        p->hovered = std::move(hovered);
    }
    p->pointerId = pointerId;
    _pointers.push_back(std::move(p));
    return *_pointers.back();
}

void EventSystem::Release(int pointerId)
{
    auto it =
        std::find_if(_pointers.begin(), _pointers.end(), [&](const auto& p) { return p->pointerId == pointerId; });
    if (it == _pointers.end())
        return;
    // The record moves to the spares and may be handed out again under another id, so callers must
    // finish with it before releasing.
    _spare.push_back(std::move(*it));
    _pointers.erase(it);
}

void EventSystem::InstallGuiHook()
{
    // Static state is cleared with every runtime; the hook reaches the current one, never this.
    if (!TouchGestures::isOverGui)
        TouchGestures::isOverGui = [](Vector2 screen) {
            return Runtime::HasCurrent() && Runtime::Current().ui().eventSystem().IsPointerOverGui(screen);
        };
}

void EventSystem::Process()
{
    InstallGuiHook();
    // The mouse first: a touch that takes over from it sees the mouse's hover exited before its own
    // enters.
    ProcessMouse();
    ProcessTouches();
}

void EventSystem::ProcessTouches()
{
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        const bool began = touch.phase == TouchPhase::Began;
        if (began) {
            if (PointerEventData* stale = Pointer(touch.fingerId)) {
                // Its end was missed: let it go before the new touch takes the id.
                Interrupt(*stale);
                Release(touch.fingerId);
            }
        } else if (!FindPointer(touch.fingerId)) {
            continue; // down before an interruption (or before the UI ran): not ours any more
        }
        PointerEventData& p = Acquire(touch.fingerId);
        // A new touch has no earlier position to measure from, so its first delta is zero.
        p.delta = began ? Vector2{} : touch.position - p.position;
        p.position = touch.position;
        Raycast(p);
        UpdateHover(p, p.pointerCurrentRaycast.object.get());
        if (began) {
            Press(p);
            continue;
        }
        // Runs before Lift, so movement in the final frame can still start a drag and cancel the
        // click.
        Move(p);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Lift(p, touch.phase == TouchPhase::Ended);
            // A lifted finger is over nothing any more.
            UpdateHover(p, nullptr);
            Release(touch.fingerId);
        }
    }
}

void EventSystem::ProcessMouse()
{
    const Vector2 position = Input::mousePosition();
    // The mouse is nowhere until it has reported a position.
    _mouseMoved = _mouseMoved || !(position == _lastMouse) || Input::GetMouseButtonDown(0);
    _lastMouse = position;
    if (!_mouseMoved)
        return;
    PointerEventData* known = Pointer(PointerEventData::MOUSE_ID);
    // A press the mouse already holds is carried through to its lift even if touches arrive
    // meanwhile.
    const bool pressing = known && known->pressed;
    const bool touching = Input::touchCount() > 0;
    if (touching && !pressing) {
        // The touches have the screen; the mouse enters again once they are gone.
        if (known) {
            UpdateHover(*known, nullptr);
            Release(PointerEventData::MOUSE_ID);
        }
        return;
    }
    PointerEventData& p = Acquire(PointerEventData::MOUSE_ID);
    // Uses the lookup made before Acquire: a fresh record's position is not a real earlier one, so
    // its delta would be a false jump.
    p.delta = known ? position - p.position : Vector2{};
    p.position = position;
    Raycast(p);
    UpdateHover(p, p.pointerCurrentRaycast.object.get());
    if (!p.pressed) {
        if (Input::GetMouseButtonDown(0))
            Press(p);
        return;
    }
    Move(p);
    if (!Input::GetMouseButton(0))
        Lift(p, true);
}

void EventSystem::Raycast(PointerEventData& p)
{
    // The graphic and object are overwritten on a miss too, so an old hit does not linger once the
    // pointer is over nothing.
    Graphic* hit = _ui.RaycastTop(p.position);
    p.pointerCurrentRaycast.graphic = hit;
    p.pointerCurrentRaycast.object = hit ? &hit->gameObject() : nullptr;
    p.pointerCurrentRaycast.screenPosition = p.position;
}

// Compares the old hover chain with the new one, from the hit object up to its root, and sends
// only the differences. Moving between two children of one panel exits the first and enters the
// second, while the panel hears nothing.
void EventSystem::UpdateHover(PointerEventData& p, SceneObject* enter)
{
    // The second test covers a hovered object that was destroyed: its reference reads null just
    // like an empty hit, yet its ancestors in the chain still need their exits.
    if (p.pointerEnter.get() == enter && (enter != nullptr) == !p.hovered.empty())
        return;
    _chain.clear();
    for (Transform* t = enter ? &enter->transform() : nullptr; t; t = t->parent())
        _chain.push_back(&t->gameObject());
    auto hovered = [&](SceneObject* o) {
        return std::any_of(p.hovered.begin(), p.hovered.end(), [&](const Ref<SceneObject>& h) { return h == o; });
    };
    // Exits from the innermost out, then enters from the outermost in, so they nest.
    for (const Ref<SceneObject>& h : p.hovered)
        if (SceneObject* o = h.get(); o && std::find(_chain.begin(), _chain.end(), o) == _chain.end())
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    // Changed between the two passes: exit handlers still see the object being left, enter
    // handlers the new one.
    p.pointerEnter = enter;
    for (auto it = _chain.rbegin(); it != _chain.rend(); ++it)
        if (!hovered(*it))
            Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    // Replaced only now, because the enter pass above still compares against the old chain.
    p.hovered.clear();
    for (SceneObject* o : _chain)
        p.hovered.emplace_back(o);
}

// Resets the record for a new press, picks the press target and sends it the down event, then
// finds who would take a drag. The press state is filled in first, so the handlers can read it.
void EventSystem::Press(PointerEventData& p)
{
    SceneObject* hit = p.pointerCurrentRaycast.object.get();
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    p.delta = {};
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    p.rawPointerPress = hit;

    SceneObject* target = FindHandler<IPointerDownHandler>(hit);
    if (!target)
        target = FindHandler<IPointerClickHandler>(hit);
    const float now = UnscaledNow();
    // Each press is timed from the one before, not from the first: presses of one target at 0, 0.2
    // and 0.4 seconds count 1, 2 and 3. Another target, or none, starts again at 1.
    const bool again = target && _lastPress == target && now - _lastPressTime < MULTI_CLICK_SECONDS;
    _lastClickCount = again ? _lastClickCount + 1 : 1;
    _lastPress = target;
    _lastPressTime = now;
    p.clickCount = _lastClickCount;
    p.clickTime = now;
    p.pointerPress = target;
    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });

    // Looked up after the down event, so a drag handler enabled by that event can still take the
    // drag.
    p.pointerDrag = FindHandler<IDragHandler>(hit);
    // Sent before any movement is judged; a handler that clears useDragThreshold here makes the
    // drag begin at the next Move, however small the movement.
    Send<IInitializePotentialDragHandler>(p.pointerDrag.get(),
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(PointerEventData& p)
{
    if (!p.pressed)
        return;
    SceneObject* drag = p.pointerDrag.get();
    // Without a drag handler the press never becomes a drag, so it stays eligible for a click
    // however far it travels.
    if (!drag)
        return;
    if (!p.dragging) {
        const float moved = (p.position - p.pressPosition).Magnitude();
        if (p.useDragThreshold && moved < DragThresholdPixels())
            return;
        // Set before the begin event so its handler sees the drag as running. Clearing
        // eligibleForClick holds until the next press, so returning to the start does not bring
        // the click back.
        p.dragging = true;
        p.eligibleForClick = false;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // The press is the drag's now: whatever else took it is let go.
        if (SceneObject* press = p.pointerPress.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            // Clearing the target keeps Lift from sending it a second up event.
            p.pointerPress = nullptr;
        }
    }
    // A pointer held still during a drag sends no drag events.
    if (!(p.delta == Vector2{}))
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// Ends a press in a fixed order: up, then the click if one is due, then end of drag. The state is
// cleared last, because the handlers and the tests between them still read it.
void EventSystem::Lift(PointerEventData& p, bool mayClick)
{
    if (!p.pressed)
        return;
    SceneObject* press = p.pointerPress.get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click needs the nearest click handler under the release to be the press target itself.
    // If a child took the press with a down handler and only its parent handles clicks, the two
    // differ and no click is sent.
    const SceneObject* over = FindHandler<IPointerClickHandler>(p.pointerCurrentRaycast.object.get());
    if (mayClick && p.eligibleForClick && press && press == over)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        Send<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
}

void EventSystem::Interrupt(PointerEventData& p)
{
    // The press ends before the hover, the same order as a normal touch end, but with the click
    // withheld.
    Lift(p, false);
    UpdateHover(p, nullptr);
}

void EventSystem::InterruptAll()
{
    for (auto& p : _pointers)
        Interrupt(*p);
    // Releasing erases from the list, so it waits until the loop over the list is done. A touch
    // still down afterwards has no record and is past its Began phase, so ProcessTouches skips it.
    while (!_pointers.empty())
        Release(_pointers.back()->pointerId);
}

} // namespace engine
