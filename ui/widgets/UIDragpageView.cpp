/*
 * Works in normalised scroll positions from 0 to 1. Start sizes the content and computes each
 * page's position and the two drag thresholds, which everything later relies on. A drag records
 * where it began, Update times it, and its end compares the distance with a threshold to choose a
 * page. The choice goes through pageTo, which announces a changed index and tweens the scroll view
 * there.
 */
#include "ui/widgets/UIDragpageView.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <string>

ENGINE_REGISTER_COMPONENT(UIDragpageView);

engine::Ref<UIDragpageView> UIDragpageView::_instance;

namespace {
engine::StaticReset s_reset([] { UIDragpageView::_instance.reset(); });
}

void UIDragpageView::Fields(engine::Archive& a)
{
    a("content", content);
    a("dragQuickTime", dragQuickTime);
    a("pageMoveTime", pageMoveTime);
    a("dragQuickJudge", dragQuickJudge);
    a("dragSlowJudge", dragSlowJudge);
}

void UIDragpageView::Awake()
{
    _instance = this;
}

void UIDragpageView::OnDestroy()
{
    // A pager destroyed after a newer one has taken the slot must not clear it.
    if (_instance == this)
        _instance.reset();
}

void UIDragpageView::Start()
{
    rect = GetComponent<engine::ScrollRect>();
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    engine::RectTransform* pages = content.get();
    if (!own || !pages) {
        engine::Log::Error("UIDragpageView on '" + transform().Path() + "' needs a rect and a content");
        return;
    }
    const engine::Vector2 size = own->size();
    const int n = pages->transform().childCount();
    pages->sizeDelta = {size.x * float(n), size.y};
    // The scroll range covers only the part that does not fit. With a view 400 wide and 3 pages
    // the content is 1200 and 800 is hidden, so a page is 400 / 800 = 0.5 and the positions are 0,
    // 0.5 and 1.
    const float hidden = pages->size().x - size.x;
    posList.clear();
    // One page (or none) hides nothing: every page sits at 0 and no drag can page on.
    const float pageFraction = hidden > 0.0f ? size.x / hidden : 0.0f;
    for (int i = 0; i < n; ++i)
        posList.push_back(pageFraction * float(i));
    // With a page of 0.5 and the default fractions, a quick drag must pass 0.05 and a slow one
    // 0.25.
    dragQuickDistance = pageFraction * dragQuickJudge;
    dragSlowDistance = pageFraction * dragSlowJudge;
    // Assigned directly, so finding the starting page raises no OnPageChanged.
    currentPageIndex = NearestPage();
}

void UIDragpageView::Update()
{
    if (isDrag)
        dragTime += engine::Time::deltaTime();
}

void UIDragpageView::OnBeginDrag(engine::PointerEventData&)
{
    const float position = HorizontalPosition();
    engine::Log::Debug("BeginDrag" + std::to_string(position));
    // The finger takes the content from a snap still under way.
    _pageTween.Kill();
    isDrag = true;
    startDragHorizontal = position;
}

void UIDragpageView::OnEndDrag(engine::PointerEventData&)
{
    const float position = HorizontalPosition();
    engine::Log::Debug("EndDrag" + std::to_string(position));
    isDrag = false;
    // A drag that gathered no time between its start and end counts as no movement, and the page
    // snaps back.
    endDragHorizontal = dragTime != 0.0f ? position : startDragHorizontal;
    JudgeDragToSetPage(dragTime <= dragQuickTime ? dragQuickDistance : dragSlowDistance);
    // Cleared only after the threshold was chosen from it, and ready for the next drag to count
    // from zero.
    dragTime = 0.0f;
}

void UIDragpageView::JudgeDragToSetPage(float distance)
{
    engine::Log::Debug("JudgeDrag" + std::to_string(distance));
    int target = currentPageIndex;
    // A distance equal to the threshold is not enough. A quick drag from 0.5 to 0.58 covers 0.08,
    // passes 0.05 and goes one page on; however long the drag, it moves by one page at most.
    if (std::fabs(startDragHorizontal - endDragHorizontal) > distance) {
        const int next = startDragHorizontal > endDragHorizontal ? currentPageIndex - 1 : currentPageIndex + 1;
        if (next >= 0 && next < pageCount())
            target = next;
    }
    // Called even when the page stays the same, because the content still has to slide back into
    // place.
    pageTo(target);
}

void UIDragpageView::pageTo(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    // Listeners hear of the new page before the scrolling starts, not when it arrives.
    SetPageIndex(index);
    engine::ScrollRect* scroll = rect.get();
    if (!scroll)
        return;
    // A snap still running would write the same scroll position as the new one.
    _pageTween.Kill();
    // The lambdas hold a reference they can test on each call, as the tween runs on after this
    // method returns.
    engine::Ref<engine::ScrollRect> target = scroll;
    _pageTween = engine::Tween::To([target] { return target ? target->horizontalNormalizedPosition() : 0.0f; },
                                   [target](float v) {
                                       if (target)
                                           target->SetHorizontalNormalizedPosition(v);
                                   },
                                   posList[std::size_t(index)], pageMoveTime)
                     .SetTarget(*this);
}

void UIDragpageView::SetPageIndex(int index)
{
    if (index == currentPageIndex)
        return;
    currentPageIndex = index;
    OnPageChanged.Raise(index);
}

float UIDragpageView::HorizontalPosition() const
{
    const engine::ScrollRect* scroll = rect.get();
    return scroll ? scroll->horizontalNormalizedPosition() : 0.0f;
}

int UIDragpageView::NearestPage() const
{
    const float position = HorizontalPosition();
    int nearest = 0;
    // The strict comparison lets the lower page win a tie: at 0.25, between 0 and 0.5, page 0 is
    // kept.
    for (int i = 1; i < pageCount(); ++i)
        if (std::fabs(posList[std::size_t(i)] - position) < std::fabs(posList[std::size_t(nearest)] - position))
            nearest = i;
    return nearest;
}
