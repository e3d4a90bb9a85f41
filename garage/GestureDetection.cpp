/*
 * Reads touches and mouse buttons each frame and raises the gesture events in two passes. FanOut
 * reports each finger and the left button as they are and keeps no state. Sample then condenses
 * the same input to one GestureEvent, and Drag runs a small state machine over it: _dragged means
 * armed, _dragging means a step has been raised, and _lastPos is where the next delta starts.
 */
#include "garage/GestureDetection.h"

#include "garage/DragInfo.h"
#include "garage/Gesture.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(GestureDetection);

using engine::Input;
using engine::TouchPhase;

namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;

// A lost finger (the system took the touch) ends like a lifted one, so no drag is left open.
bool Lifted(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Returns false and leaves `out` untouched when the button is idle. Down is tested before held, so
// a press frame counts as Down even if the button also reads as held.
bool ButtonSample(int button, InputType type, GestureEvent& out)
{
    const engine::Vector2 p = Input::mousePosition();
    const engine::Vector3 at{p.x, p.y, 0};
    if (Input::GetMouseButtonDown(button))
        out = GestureEvent(at, type, InputState::Down);
    else if (Input::GetMouseButton(button))
        out = GestureEvent(at, type, InputState::On);
    else if (Input::GetMouseButtonUp(button))
        out = GestureEvent(at, type, InputState::Up);
    else
        return false;
    return true;
}

int DragType(InputType type)
{
    switch (type) {
    case InputType::Mouse1:
        return DragInfo::TYPE_MOUSE_LEFT;
    case InputType::Mouse2:
        return DragInfo::TYPE_MOUSE_RIGHT;
    default:
        return DragInfo::TYPE_TOUCH;
    }
}

} // namespace

void GestureDetection::Update()
{
    FanOut();
    const GestureEvent sample = Sample();
    // An idle mouse or two and more fingers give type None, and the drag state then stays as it
    // was.
    if (sample.inputType != InputType::None)
        Drag(sample);
}

void GestureDetection::OnDisable()
{
    // Forgets the drag without raising a drag end. A button still held when the component comes
    // back only arms at its current position first, so the view does not jump by the distance
    // covered meanwhile.
    _dragged = false;
    _dragging = false;
}

void GestureDetection::FanOut()
{
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began)
            Gesture::OnTouchDown(touch.position);
        else if (Lifted(touch.phase))
            Gesture::OnTouchUp(touch.position);
        else
            Gesture::OnTouch(touch.position);
    }
    const engine::Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(LEFT))
        Gesture::OnTouchDown(mouse);
    else if (Input::GetMouseButtonUp(LEFT))
        Gesture::OnTouchUp(mouse);
    else if (Input::GetMouseButton(LEFT))
        Gesture::OnTouch(mouse);
}

GestureEvent GestureDetection::Sample()
{
    GestureEvent sample;
    const int touches = Input::touchCount();
    if (touches == 1) {
        const engine::Touch touch = Input::GetTouch(0);
        const InputState state = touch.phase == TouchPhase::Began ? InputState::Down
                                 : Lifted(touch.phase)            ? InputState::Up
                                                                  : InputState::On;
        return GestureEvent(engine::Vector3{touch.position.x, touch.position.y, 0}, InputType::Touch, state);
    }
    // The right button is read only while the left one is idle, and neither while a finger is
    // down.
    if (touches == 0 && !ButtonSample(LEFT, InputType::Mouse1, sample))
        ButtonSample(RIGHT, InputType::Mouse2, sample);
    return sample;
}

void GestureDetection::Drag(const GestureEvent& sample)
{
    switch (sample.inputState) {
    case InputState::Down:
        _dragged = true;
        _lastPos = sample.pos;
        break;
    case InputState::On:
        if (_dragged) {
            // With _lastPos at (100, 50) and the sample at (104, 47), the step is (4, -3).
            const engine::Vector2 delta{sample.pos.x - _lastPos.x, sample.pos.y - _lastPos.y};
            if (delta.x == 0.0f && delta.y == 0.0f) {
                // A still frame disarms, and the next frame only arms again. For x = 100 (armed),
                // 100, 105, 109 the steps raised are just one of 4, from 105 to 109. _dragging
                // stays set, so the end is still raised.
                _dragged = false;
            } else {
                _dragging = true;
                Gesture::Dragging(DragInfo(DragType(sample.inputType), sample.pos, delta));
            }
        } else {
            _dragged = true;
        }
        _lastPos = sample.pos;
        break;
    case InputState::Up:
        // A tap that never moved has raised no step and so gets no drag end.
        if (_dragging) {
            _dragging = false;
            Gesture::DraggingEnd(sample.pos);
        }
        _dragged = false;
        break;
    }
}
