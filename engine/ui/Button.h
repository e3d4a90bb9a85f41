#pragma once
// A selectable that raises onClick when a press is released over it while it takes input.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
