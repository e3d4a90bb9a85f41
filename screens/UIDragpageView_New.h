#pragma once
// On the chapter carousel's scroll view: tells the carousel when a drag of its pages begins and ends.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class UIDragpageView_New : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler
{
public:
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};
