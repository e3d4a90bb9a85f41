#pragma once
// Relays every pointer callback of its object as an event, and tells its listeners when a press or
// a drag was cut off (the application lost focus, the component was disabled) so that they do not
// wait for a release that will never come.

#include "ui/widgets/PointerInterruptType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

class PointerHandleEvent : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler
{
public:
    using OnPointerDownHandle = engine::Event<engine::PointerEventData&>;
    using OnPointerUpHandle = engine::Event<engine::PointerEventData&>;
    using OnPointerEnterHandle = engine::Event<engine::PointerEventData&>;
    using OnPointerExitHandle = engine::Event<engine::PointerEventData&>;
    using OnBeginDragHandle = engine::Event<engine::PointerEventData&>;
    using OnEndDragHandle = engine::Event<engine::PointerEventData&>;
    using OnDragHandle = engine::Event<engine::PointerEventData&>;
    using OnInterruptHandle = engine::Event<PointerInterruptType>;

    OnPointerDownHandle OnDown;
    OnPointerUpHandle OnUp;
    OnPointerEnterHandle OnEnter;
    OnPointerExitHandle OnExit;
    OnBeginDragHandle OnBeginDragEvent;
    OnEndDragHandle OnEndDragEvent;
    OnDragHandle OnDragEvent;
    OnInterruptHandle OnInterrupt;

    bool TriggerDown = false;
    bool TriggerDrag = false;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // The press first, then the drag; a flag is cleared only when someone heard about it.
    void Interrupt();

    void RemoveAllOnDownEvent() { OnDown.Clear(); }
    void RemoveAllOnUpEvent() { OnUp.Clear(); }
    void RemoveAllOnEnterEvent() { OnEnter.Clear(); }
    void RemoveAllOnExitEvent() { OnExit.Clear(); }
    void RemoveAllOnBeginDragEvent() { OnBeginDragEvent.Clear(); }
    void RemoveAllOnEndDragEvent() { OnEndDragEvent.Clear(); }
    void RemoveAllOnDragEvent() { OnDragEvent.Clear(); }
    void RemoveAllOnInterruptEvent() { OnInterrupt.Clear(); }
    void RemoveAllEvent();

    static void SetTrigger(bool& trigger) { trigger = true; }
    static void ResetTrigger(bool& trigger) { trigger = false; }

protected:
    void OnDisable() override { Interrupt(); }
    void OnApplicationFocus(bool focused) override;
};
