#pragma once
// Touches, mouse buttons, pointer and keys as seen this frame. Backends push raw events with Push;
// the runtime calls Poll at the start of each frame to turn them into the frame's state, which the
// game reads through the static queries (Input::GetKeyDown, Input::GetTouch ...).
//
// A control changes state at most once per frame: a release that arrives in the same frame as its
// press (or a finger's move or lift in the frame it touched down) waits for the next poll, so every
// press is seen held for at least one frame. Down and up flags last exactly one frame; a touch that
// ends is reported Ended (or Canceled) for one frame and is gone on the next.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = -1;
    Vector2 position;      // pixels, origin bottom-left
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

enum class InputEventType
{
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp
};

// One raw event from a backend. `id` is the finger id of touch events and the button of mouse events.
struct InputEvent
{
    InputEventType type = InputEventType::KeyDown;
    int id = 0;
    KeyCode key = KeyCode::None;
    Vector2 position;

    static InputEvent ForTouch(InputEventType type, int fingerId, Vector2 position)
    {
        return {type, fingerId, {}, position};
    }
    static InputEvent ForMouse(InputEventType type, int button, Vector2 position)
    {
        return {type, button, {}, position};
    }
    static InputEvent ForKey(InputEventType type, KeyCode key) { return {type, 0, key, {}}; }
};

class Input
{
public:
    static constexpr int MOUSE_BUTTONS = 3; // 0 left, 1 right, 2 middle

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backends: queue a raw event for the next poll. Events with a position that is not finite,
    // a button out of range or no key are dropped with a warning.
    void Push(const InputEvent& event);
    // Runtime: moves the queued events into this frame's state.
    void Poll();

private:
    struct ButtonState
    {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false; // changed state in the current poll
    };

    bool Apply(const InputEvent& e);
    bool ApplyTouch(const InputEvent& e);
    static bool ApplyButton(ButtonState& b, bool press);
    Touch* FindTouch(int fingerId);

    std::vector<InputEvent> _queue;
    std::vector<Touch> _touches; // in the order the fingers touched down
    std::array<ButtonState, MOUSE_BUTTONS> _mouse{};
    std::array<ButtonState, std::size_t(KeyCode::Count)> _keys{};
    Vector2 _mousePosition;
};

} // namespace engine
