#pragma once
// What the event system knows about one pointer (a touch, or the mouse): where it is, what it is
// over, what took its press and what it drags. Handlers receive it with every pointer event.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Graphic;
class SceneObject;

// The topmost graphic under a pointer, as the previous frame drew it.
struct UiRaycastResult
{
    Ref<Graphic> graphic;
    Ref<SceneObject> object;
    Vector2 screenPosition;

    bool IsValid() const { return bool(object); }
};

struct PointerEventData
{
    static constexpr int MOUSE_ID = -1;

    int pointerId = 0; // the touch's finger id, or MOUSE_ID
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 delta;     // since the previous frame
    Vector2 pressPosition;
    int button = 0; // left; the only one pressed through the event system
    // Presses of the same target in quick succession, counting this one.
    int clickCount = 0;
    float clickTime = 0.0f; // unscaled time of the last press

    bool pressed = false;
    bool dragging = false;
    // Cleared once the press became a drag: the release then clicks nothing.
    bool eligibleForClick = false;
    // A potential-drag handler may clear it to start the drag at the first movement.
    bool useDragThreshold = true;

    Ref<SceneObject> pointerPress;         // took the press (a down or click handler); null when none did
    Ref<SceneObject> rawPointerPress;      // hit by the press, handler or not
    Ref<SceneObject> pointerDrag;          // the drag handler the press may turn into a drag of
    Ref<SceneObject> pointerEnter;         // hit now
    std::vector<Ref<SceneObject>> hovered; // pointerEnter and its ancestors, entered and not yet exited

    UiRaycastResult pointerCurrentRaycast;
    UiRaycastResult pointerPressRaycast;
};

} // namespace engine
