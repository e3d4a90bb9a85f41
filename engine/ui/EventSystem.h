#pragma once
// Turns the frame's touches and mouse into pointer events for the UI. It runs right after the input
// poll, on unscaled time (a paused game still has a working UI), and hit-tests the raycast targets
// of the previous frame's UI phase: a tap reaches what the player saw.
//
// Touches press; the mouse hovers. Every touch is a pointer of its own. The mouse is a pointer for
// hover enter and exit while no touch is down, and presses only when its left button goes down
// with no touch down: the desktop window reports the left button as a touch as well, and that
// touch, not the mouse, carries the press, so one physical press is never two clicks.
//
// A press goes to the nearest down handler (or, without one, click handler) at or above the hit
// object; the release over that same target clicks it. Once the pointer has moved a drag threshold
// from the press, the press becomes a drag of the nearest drag handler, and its click is cancelled
// (a card dragged in a scroll list scrolls the list). Losing focus interrupts every pointer.

#include "engine/core/Guard.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"

#include <memory>
#include <vector>

namespace engine {

class UiSystem;

class EventSystem
{
public:
    // The drag threshold on a screen of this density; it scales with Screen::dpi.
    static constexpr float REFERENCE_DPI = 160.0f;
    // Presses of the same target this close together count up clickCount.
    static constexpr float MULTI_CLICK_SECONDS = 0.3f;

    // Pixels at REFERENCE_DPI a press must move before it becomes a drag.
    float dragThreshold = 10.0f;

    explicit EventSystem(const UiSystem& ui);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Runtime: one round of pointer events for this frame's input.
    void Process();
    // Every pointer is let go: up (with no click) and end of drag sent, hovers exited, presses
    // forgotten. Touches that stay down are ignored until they lift.
    void InterruptAll();

    // Whether the UI would take a pointer at this screen position (anything that blocks raycasts).
    bool IsPointerOverGui(Vector2 screen) const;
    // The drag threshold in pixels on this screen.
    float DragThresholdPixels() const;
    // A pointer the system follows; null when none has that id.
    const PointerEventData* FindPointer(int pointerId) const;

    // The nearest object at or above `from` with an enabled component implementing H; null when none.
    template <class H> static SceneObject* FindHandler(SceneObject* from);
    // Calls `call` on every enabled component of `target` implementing H; false when there is none.
    template <class H, class F> static bool Send(SceneObject* target, F&& call);

private:
    PointerEventData* Pointer(int pointerId);
    PointerEventData& Acquire(int pointerId);
    void Release(int pointerId);
    void ProcessTouches();
    void ProcessMouse();
    void Raycast(PointerEventData& p);
    void UpdateHover(PointerEventData& p, SceneObject* enter);
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Lift(PointerEventData& p, bool mayClick);
    void Interrupt(PointerEventData& p);
    void InstallGuiHook();

    const UiSystem& _ui;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    std::vector<std::unique_ptr<PointerEventData>> _spare;
    std::vector<SceneObject*> _chain; // scratch of UpdateHover
    // The last press, for counting quick repeats across fingers (a double tap is two touches).
    Ref<SceneObject> _lastPress;
    float _lastPressTime = 0.0f;
    int _lastClickCount = 0;
    bool _mouseMoved = false;
    Vector2 _lastMouse;
};

template <class H> SceneObject* EventSystem::FindHandler(SceneObject* from)
{
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        for (const auto& owned : t->gameObject().Components())
            if (dynamic_cast<H*>(owned.get()) && owned->isActiveAndEnabled())
                return &t->gameObject();
    return nullptr;
}

template <class H, class F> bool EventSystem::Send(SceneObject* target, F&& call)
{
    if (!target)
        return false;
    bool sent = false;
    // By index: a handler may add components.
    const auto& components = target->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        H* handler = dynamic_cast<H*>(c);
        if (!handler || !c->isActiveAndEnabled() || c->IsMarkedForDestroy())
            continue;
        sent = true;
        Guarded([&] { return "pointer event of '" + target->name + "'"; }, [&] { call(*handler); });
    }
    return sent;
}

} // namespace engine
