/*
 * Passes pointer and drag callbacks on to subscribable events and marks a press or a drag while it
 * lasts. The mark changes before the event is raised, so listeners already see the new state.
 * Losing application focus reports what is still in progress through Interrupt.
 */
#include "ui/widgets/PointerHandleEvent.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PointerHandleEvent);

void PointerHandleEvent::OnPointerDown(engine::PointerEventData& data)
{
    SetTrigger(TriggerDown);
    OnDown.Raise(data);
}

void PointerHandleEvent::OnPointerUp(engine::PointerEventData& data)
{
    ResetTrigger(TriggerDown);
    OnUp.Raise(data);
}

void PointerHandleEvent::OnPointerEnter(engine::PointerEventData& data)
{
    OnEnter.Raise(data);
}

void PointerHandleEvent::OnPointerExit(engine::PointerEventData& data)
{
    OnExit.Raise(data);
}

void PointerHandleEvent::OnBeginDrag(engine::PointerEventData& data)
{
    SetTrigger(TriggerDrag);
    OnBeginDragEvent.Raise(data);
}

void PointerHandleEvent::OnDrag(engine::PointerEventData& data)
{
    OnDragEvent.Raise(data);
}

void PointerHandleEvent::OnEndDrag(engine::PointerEventData& data)
{
    ResetTrigger(TriggerDrag);
    OnEndDragEvent.Raise(data);
}

void PointerHandleEvent::Interrupt()
{
    // Press and drag are tested separately, so one interruption can raise InterruptDown and then
    // InterruptDrag. Here the mark is reset after the listeners have run, and without a listener
    // it stays set.
    if (TriggerDown && OnInterrupt.Count() > 0) {
        OnInterrupt.Raise(PointerInterruptType::InterruptDown);
        ResetTrigger(TriggerDown);
    }
    if (TriggerDrag && OnInterrupt.Count() > 0) {
        OnInterrupt.Raise(PointerInterruptType::InterruptDrag);
        ResetTrigger(TriggerDrag);
    }
}

void PointerHandleEvent::RemoveAllEvent()
{
    RemoveAllOnDownEvent();
    RemoveAllOnUpEvent();
    RemoveAllOnEnterEvent();
    RemoveAllOnExitEvent();
    RemoveAllOnBeginDragEvent();
    RemoveAllOnEndDragEvent();
    RemoveAllOnDragEvent();
    RemoveAllOnInterruptEvent();
}

void PointerHandleEvent::OnApplicationFocus(bool focused)
{
    if (!focused)
        Interrupt();
}
