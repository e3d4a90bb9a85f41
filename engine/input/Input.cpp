/*
 * Turns raw backend events into per-frame state for touches, mouse buttons and keys. Push checks
 * an event and queues it; Poll clears the one-frame flags and the ended touches, then offers the
 * queue to Apply in order of arrival. What Apply refuses stays queued for a later poll. Apply
 * indexes its arrays by button and key without testing them, so it relies on the checks made in
 * Push. The static queries only read the state of the current runtime's Input.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

static Input& I()
{
    return Runtime::Current().input();
}

static bool IsTouch(InputEventType t)
{
    return t == InputEventType::TouchDown || t == InputEventType::TouchMove || t == InputEventType::TouchUp ||
           t == InputEventType::TouchCancel;
}

static bool IsMouse(InputEventType t)
{
    return t == InputEventType::MouseDown || t == InputEventType::MouseUp || t == InputEventType::MouseMove;
}

// None and Count are both shut out, so a valid key is also a valid index into _keys, which has
// Count entries.
static bool ValidKey(KeyCode k)
{
    return k > KeyCode::None && k < KeyCode::Count;
}

static bool ValidButton(int button)
{
    return button >= 0 && button < Input::MOUSE_BUTTONS;
}

static bool Ended(const Touch& t)
{
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

int Input::touchCount()
{
    return int(I()._touches.size());
}

Touch Input::GetTouch(int index)
{
    const auto& touches = I()._touches;
    if (index < 0 || std::size_t(index) >= touches.size()) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        // The caller gets a default touch, with finger id -1 and phase Canceled.
        return {};
    }
    return touches[std::size_t(index)];
}

bool Input::GetMouseButtonDown(int button)
{
    if (!ValidButton(button)) {
        Log::Error("Input::GetMouseButtonDown: no mouse button " + std::to_string(button));
        return false;
    }
    return I()._mouse[std::size_t(button)].down;
}

bool Input::GetMouseButton(int button)
{
    if (!ValidButton(button)) {
        Log::Error("Input::GetMouseButton: no mouse button " + std::to_string(button));
        return false;
    }
    return I()._mouse[std::size_t(button)].held;
}

bool Input::GetMouseButtonUp(int button)
{
    if (!ValidButton(button)) {
        Log::Error("Input::GetMouseButtonUp: no mouse button " + std::to_string(button));
        return false;
    }
    return I()._mouse[std::size_t(button)].up;
}

Vector2 Input::mousePosition()
{
    return I()._mousePosition;
}

bool Input::GetKeyDown(KeyCode key)
{
    return ValidKey(key) && I()._keys[std::size_t(key)].down;
}

bool Input::GetKey(KeyCode key)
{
    return ValidKey(key) && I()._keys[std::size_t(key)].held;
}

bool Input::GetKeyUp(KeyCode key)
{
    return ValidKey(key) && I()._keys[std::size_t(key)].up;
}

void Input::Push(const InputEvent& e)
{
    if (IsTouch(e.type) || IsMouse(e.type)) {
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
            Log::Warning("Input: dropped an event with a position that is not a number (id " + std::to_string(e.id) +
                         ")");
            return;
        }
        // A move uses no button, so its id is not tested.
        if (IsMouse(e.type) && e.type != InputEventType::MouseMove && !ValidButton(e.id)) {
            Log::Warning("Input: dropped an event of unknown mouse button " + std::to_string(e.id));
            return;
        }
    } else if (!ValidKey(e.key)) {
        Log::Warning("Input: dropped a key event without a valid key (" + std::to_string(int(e.key)) + ")");
        return;
    }
    _queue.push_back(e);
}

void Input::Poll()
{
    // Ended touches go before new events are applied, so that the same finger id can touch down
    // again in this poll.
    std::erase_if(_touches, Ended);
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // held is left alone, since it lasts from press to release.
    auto newFrame = [](ButtonState& b) { b.down = b.up = b.changed = false; };
    std::for_each(_mouse.begin(), _mouse.end(), newFrame);
    std::for_each(_keys.begin(), _keys.end(), newFrame);

    // An event that cannot apply this frame waits, and so does every later event of the same
    // control, so that each control sees its events in order.
    struct Control
    {
        int kind;
        int id;
        bool operator==(const Control&) const = default;
    };
    auto controlOf = [](const InputEvent& e) {
        if (IsTouch(e.type))
            return Control{0, e.id};
        // All buttons and the pointer count as one control, so a move that follows a waiting
        // release waits too and the position stays in step with the clicks.
        if (IsMouse(e.type))
            return Control{1, 0};
        return Control{2, int(e.key)};
    };
    // The waiting events move up to the front of the queue, which keeps its room.
    std::vector<Control> blocked;
    std::size_t waiting = 0;
    for (const InputEvent& e : _queue) {
        const Control c = controlOf(e);
        const bool isBlocked = std::find(blocked.begin(), blocked.end(), c) != blocked.end();
        // With A down, A up and B down queued, A goes down, its release is refused and kept, and B
        // still goes down; the next poll releases A.
        if (isBlocked || !Apply(e)) {
            if (!isBlocked)
                blocked.push_back(c);
            // waiting never passes the entry being read, so this overwrites only entries already
            // dealt with.
            _queue[waiting++] = e;
        }
    }
    _queue.resize(waiting);
}

// Returns false if the event must wait for another poll, and true if it is used up, even when it
// changed nothing.
bool Input::ApplyButton(ButtonState& b, bool press)
{
    if (b.changed)
        return false;
    if (b.held == press)
        return true; // a repeat, or a release of a button that was never seen pressed
    b.held = press;
    (press ? b.down : b.up) = true;
    b.changed = true;
    return true;
}

bool Input::Apply(const InputEvent& e)
{
    switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        return ApplyButton(_keys[std::size_t(e.key)], e.type == InputEventType::KeyDown);
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
        // The pointer moves only once the button event is accepted, so a waiting click does not
        // shift it early.
        if (!ApplyButton(_mouse[std::size_t(e.id)], e.type == InputEventType::MouseDown))
            return false;
        _mousePosition = e.position;
        return true;
    case InputEventType::MouseMove:
        _mousePosition = e.position;
        return true;
    default:
        return ApplyTouch(e);
    }
}

// The pointer holds only until _touches next gains or loses an entry.
Touch* Input::FindTouch(int fingerId)
{
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

bool Input::ApplyTouch(const InputEvent& e)
{
    Touch* t = FindTouch(e.id);
    if (e.type == InputEventType::TouchDown && !t) {
        _touches.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
        return true;
    }
    if (!t) {
        Log::Warning("Input: dropped an event of finger " + std::to_string(e.id) + ", which is not down");
        // Counted as used up; false would keep the event queued and hold back the finger's later
        // ones.
        return true;
    }
    // A new touch must be seen as Began for a frame, and an ended one keeps its entry until the
    // next poll, so a fresh touch-down of that finger waits as well.
    if (t->phase == TouchPhase::Began || Ended(*t))
        return false;
    if (e.type == InputEventType::TouchDown)
        Log::Warning("Input: finger " + std::to_string(e.id) + " touched down twice; taken as a move");
    // Several moves in one frame add up: from x 10 to 14 to 19 gives 4 + 5 = 9.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    switch (e.type) {
    case InputEventType::TouchUp:
        t->phase = TouchPhase::Ended;
        break;
    case InputEventType::TouchCancel:
        t->phase = TouchPhase::Canceled;
        break;
    default:
        // A move to the same spot leaves the touch Stationary, but once Moved it stays so even if
        // later moves bring the delta back to zero.
        if (!(t->deltaPosition == Vector2{}))
            t->phase = TouchPhase::Moved;
        break;
    }
    return true;
}

} // namespace engine
