#include "ui/widgets/UIChildScrollView.h"

#include "ui/widgets/UIDragpageView.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(UIChildScrollView);

namespace {

constexpr float HORIZONTAL_FROM = 60.0f;
constexpr float HORIZONTAL_TO = 120.0f;
// Angles are measured through acos in floats: a drag at exactly 60 or 120 degrees may come out a
// hair beyond, and still counts as the boundary it is.
constexpr float ANGLE_SLACK = 1e-3f;

} // namespace

void UIChildScrollView::Fields(engine::Archive& a)
{
    a("anotherScrollRect", anotherScrollRect);
}

void UIChildScrollView::Start()
{
    thisScrollRect = GetComponent<engine::ScrollRect>();
    if (anotherScrollRect)
        return;
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (auto* outer = t->gameObject().GetComponent<engine::ScrollRect>()) {
            anotherScrollRect = outer;
            return;
        }
}

bool UIChildScrollView::GoesToOuter(engine::Vector2 delta)
{
    const float length = delta.Magnitude();
    if (length == 0.0f)
        return false;
    const float cosine = std::clamp(delta.y / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * engine::Mathf::RAD2DEG;
    return angle >= HORIZONTAL_FROM - ANGLE_SLACK && angle <= HORIZONTAL_TO + ANGLE_SLACK;
}

void UIChildScrollView::OnBeginDrag(engine::PointerEventData& data)
{
    if (engine::ScrollRect* outer = anotherScrollRect.get())
        outer->OnBeginDrag(data);
    if (UIDragpageView* pager = OuterPager())
        pager->OnBeginDrag(data);
}

void UIChildScrollView::OnDrag(engine::PointerEventData& data)
{
    if (GoesToOuter(data.delta)) {
        EnableViews(false, true);
        if (engine::ScrollRect* outer = anotherScrollRect.get())
            outer->OnDrag(data);
    } else {
        EnableViews(true, false);
    }
}

void UIChildScrollView::OnEndDrag(engine::PointerEventData& data)
{
    // The outer view was handed the drag's start, so it is handed its end too, or it would go on
    // thinking a finger holds it.
    if (engine::ScrollRect* outer = anotherScrollRect.get())
        outer->OnEndDrag(data);
    if (UIDragpageView* pager = OuterPager())
        pager->OnEndDrag(data);
    EnableViews(true, true);
}

UIDragpageView* UIChildScrollView::OuterPager() const
{
    engine::ScrollRect* outer = anotherScrollRect.get();
    return outer ? outer->GetComponent<UIDragpageView>() : nullptr;
}

void UIChildScrollView::EnableViews(bool own, bool outer)
{
    if (engine::ScrollRect* view = thisScrollRect.get())
        view->SetEnabled(own);
    if (engine::ScrollRect* view = anotherScrollRect.get())
        view->SetEnabled(outer);
}
