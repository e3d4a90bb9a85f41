#pragma once
// The gesture hub of the garage camera: touch-down, touch, touch-up, drag and drag-end events that the
// input reader raises and anything may subscribe to. The events are static; the component only marks
// where the hub lives in the scene, and enabling it changes nothing.

#include "garage/DragInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Gesture : public engine::Component
{
public:
    using DraggingHandler = engine::Event<const DragInfo&>;
    using DraggingEndHandler = engine::Event<engine::Vector2>;
    using TouchHandler = engine::Event<engine::Vector2>;
    using TouchDownHandler = engine::Event<engine::Vector2>;
    using TouchUpHandler = engine::Event<engine::Vector2>;

    static DraggingHandler& onDraggingEvent();
    static DraggingEndHandler& onDraggingEndEvent();
    static TouchHandler& onTouch();
    static TouchDownHandler& onTouchDown();
    static TouchUpHandler& onTouchUp();

    static void Dragging(const DragInfo& dragInfo) { onDraggingEvent().Raise(dragInfo); }
    static void DraggingEnd(engine::Vector2 pos) { onDraggingEndEvent().Raise(pos); }
    static void OnTouch(engine::Vector2 pos) { onTouch().Raise(pos); }
    static void OnTouchDown(engine::Vector2 pos) { onTouchDown().Raise(pos); }
    static void OnTouchUp(engine::Vector2 pos) { onTouchUp().Raise(pos); }

private:
    struct Hub
    {
        DraggingHandler dragging;
        DraggingEndHandler draggingEnd;
        TouchHandler touch;
        TouchDownHandler touchDown;
        TouchUpHandler touchUp;
    };
    // Emptied with every new runtime, so that no subscriber outlives its test or its game.
    static Hub& TheHub();
};
