#pragma once
// Turns a horizontal scroll view into a pager: its content's children are pages as wide as the
// view, and a drag that covers enough of a page (less when it is quick) moves one page on; any
// other drag snaps back. Sits on the scroll view's object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

class UIDragpageView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler
{
public:
    // The pager made last.
    static engine::Ref<UIDragpageView> _instance;

    engine::Ref<engine::ScrollRect> rect;
    bool isDrag = false;
    // The horizontal normalised scroll position of each page.
    std::vector<float> posList;
    int currentPageIndex = 0;
    engine::Event<int> OnPageChanged;

    engine::Ref<engine::RectTransform> content;
    float dragQuickTime = 0.5f;
    float pageMoveTime = 0.5f;
    // Fractions of a page a quick and a slow drag must cover.
    float dragQuickJudge = 0.1f;
    float dragSlowJudge = 0.5f;
    float dragQuickDistance = 0.0f;
    float dragSlowDistance = 0.0f;
    float startDragHorizontal = 0.0f;
    float endDragHorizontal = 0.0f;
    float dragTime = 0.0f;

    void Fields(engine::Archive& a) override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void pageTo(int index);
    void SetPageIndex(int index);
    void JudgeDragToSetPage(float distance);
    void JudgeRefresh(float /*x*/, float /*y*/) {}

    int pageCount() const { return int(posList.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float HorizontalPosition() const;
    // The page whose position is nearest the scroll position; 0 without pages.
    int NearestPage() const;

    engine::Tween _pageTween;
};
