#pragma once
// On a scroll view inside a pager: a drag that runs mostly sideways (60 to 120 degrees from up)
// turns the pages, any other scrolls this view. The drag starts on both, so either can take it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class ScrollRect;
}

class UIDragpageView;

class UIChildScrollView : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler
{
public:
    // The pager's scroll view; the next scroll view up from this one when unset.
    engine::Ref<engine::ScrollRect> anotherScrollRect;
    engine::Ref<engine::ScrollRect> thisScrollRect;

    void Fields(engine::Archive& a) override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Whether a drag moving by `delta` this frame goes to the outer pager. A pointer that did not
    // move says nothing about the direction and stays with this view.
    static bool GoesToOuter(engine::Vector2 delta);

protected:
    void Start() override;

private:
    UIDragpageView* OuterPager() const;
    void EnableViews(bool own, bool outer);
};
