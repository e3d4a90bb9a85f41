/*
 * Keeps the five events in one hub built on first use; each accessor returns a reference into it.
 */
#include "garage/Gesture.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/StaticReset.h"

#include <memory>

ENGINE_REGISTER_COMPONENT(Gesture);

Gesture::Hub& Gesture::TheHub()
{
    static std::unique_ptr<Hub> hub;
    // A reset drops the hub with its subscribers and the next access builds an empty one, so an
    // event reference must not be kept across a reset.
    static engine::StaticReset reset([] { hub.reset(); });
    if (!hub)
        hub = std::make_unique<Hub>();
    return *hub;
}

Gesture::DraggingHandler& Gesture::onDraggingEvent()
{
    return TheHub().dragging;
}

Gesture::DraggingEndHandler& Gesture::onDraggingEndEvent()
{
    return TheHub().draggingEnd;
}

Gesture::TouchHandler& Gesture::onTouch()
{
    return TheHub().touch;
}

Gesture::TouchDownHandler& Gesture::onTouchDown()
{
    return TheHub().touchDown;
}

Gesture::TouchUpHandler& Gesture::onTouchUp()
{
    return TheHub().touchUp;
}
