/*
 * Shows a long data list with a limited set of item objects that are reused as the content
 * scrolls. Bind stores the data, sizes the content for all of it, creates items for the view plus
 * spare lines and sets the starting position. Update watches the scroll axis and calls Refresh on
 * a change, which computes the window of indices, frees items outside it and refills them for the
 * missing ones. An item sits in the active list or the unused pool until RecyleAndClearList hands
 * both back.
 */
#include "ui/UILoopList.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(UILoopList);

void UILoopList::Fields(engine::Archive& a)
{
    // The strings are the keys the archive sees, so they have to stay the same even if a member is
    // renamed.
    a("ViewPort", ViewPort);
    a("Padding", Padding);
    a("CellSize", CellSize);
    a("Spacing", Spacing);
    a("StartAxis", StartAxis);
    a("HorizontalSortSequence", HorizontalSortSequence);
    a("VerticalSortSequence", VerticalSortSequence);
    a("ConstraintCount", ConstraintCount);
}

engine::RectTransform& UILoopList::OwnRect()
{
    if (!_rectTransform)
        _rectTransform = &engine::RectTransform::Of(gameObject());
    return *_rectTransform;
}

engine::RectTransform* UILoopList::View() const
{
    // Without a ViewPort the parent's rect is the view. The result can be null, and callers then
    // count the view as zero-sized.
    if (engine::RectTransform* view = ViewPort.get())
        return view;
    const auto* own = gameObject().GetComponent<engine::RectTransform>();
    return own ? own->parentRect() : nullptr;
}

bool UILoopList::IsReversed() const
{
    // Only the sequence of the scroll axis counts; the other one is ignored.
    return IsVertical() ? VerticalSortSequence == VerticalSortType::BottomToTop
                        : HorizontalSortSequence == HorizontalSortType::RightToLeft;
}

float UILoopList::LineStep() const
{
    return IsVertical() ? CellSize.y + Spacing.y : CellSize.x + Spacing.x;
}

engine::Vector2 UILoopList::GetCellPosition(int dataIndex) const
{
    const int m = ConstraintCount;
    // Items fill a line across the scroll axis first. Vertical with 3 to a line, index 7 is column
    // 1, row 2; with 100 x 50 cells, spacing 10 and no padding its centre is (160, -145), y being
    // negative downwards from the top left corner.
    const int column = IsVertical() ? dataIndex % m : dataIndex / m;
    const int row = IsVertical() ? dataIndex / m : dataIndex % m;
    return {Padding.Left + column * Spacing.x + (column + 0.5f) * CellSize.x,
            -Padding.Top - row * Spacing.y - (row + 0.5f) * CellSize.y};
}

engine::Vector2 UILoopList::CalculateContentSize() const
{
    const int m = ConstraintCount;
    // Rounds up, so a part-filled line counts whole: 7 items at 3 to a line give 3 lines. An empty
    // list has no size at all, not even its padding.
    const int lines = (int(DataList.size()) + m - 1) / m;
    if (lines == 0)
        return {};
    const int columns = IsVertical() ? m : lines;
    const int rows = IsVertical() ? lines : m;
    auto extent = [](int count, float cell, float spacing) {
        return count * cell + (count - 1 > 0 && spacing != 0.0f ? (count - 1) * spacing : 0.0f);
    };
    return {Padding.Left + Padding.Right + extent(columns, CellSize.x, Spacing.x),
            Padding.Top + Padding.Bottom + extent(rows, CellSize.y, Spacing.y)};
}

int UILoopList::CalculateCreateNum() const
{
    const engine::RectTransform* view = View();
    const engine::Vector2 viewSize = view ? view->size() : engine::Vector2{};
    const float visible = IsVertical() ? viewSize.y - Padding.Top : viewSize.x - Padding.Left;
    // Depends on the view, not on the amount of data. A 400 high view without top padding and a
    // line step of 60 needs 7 lines, plus 4 spare for scrolling, so 33 items at 3 to a line.
    return ConstraintCount * (int(std::ceil(visible / LineStep())) + 4);
}

int UILoopList::CurrentFirstIndex()
{
    const engine::Vector2 p = OwnRect().anchoredPosition();
    // Content moves up (y grows) or left (x falls) as the list scrolls on, hence the opposite
    // signs. At y = 130 with step 60 and no padding, 2 whole lines are past, so the first index is
    // 6 at 3 to a line.
    const float scrolled = IsVertical() ? p.y - Padding.Top : -p.x - Padding.Left;
    return ConstraintCount * int(std::trunc(scrolled / LineStep()));
}

void UILoopList::Bind(std::vector<std::any> data, UIComType type, OnUpdateDataItemHandle handle,
                      const CreateHandle& create)
{
    // Has to come before the new handler is stored, because it clears the handler along with the
    // old items.
    RecyleAndClearList();
    DataList = std::move(data);
    _overrideUpdateDataItemHandle = std::move(handle);
    if (ConstraintCount < 1 || !(LineStep() > 0.0f)) {
        // Lines of no length (or no items to a line) would make the window arithmetic divide by zero.
        engine::Log::Error("UILoopList on '" + gameObject().name +
                           "': ConstraintCount must be at least 1 and CellSize + Spacing along the scroll axis "
                           "above 0; the list shows nothing");
        DataList.clear();
        return;
    }
    const bool reversed = IsReversed();
    // A reversed list stores its data back to front and starts scrolled to the far end. DataIndex
    // therefore counts in the stored order: of 3 elements, the caller's first has index 2.
    if (reversed)
        std::reverse(DataList.begin(), DataList.end());

    engine::RectTransform& own = OwnRect();
    _contentSize = CalculateContentSize();
    own.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, _contentSize.x);
    own.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, _contentSize.y);

    _createNum = CalculateCreateNum();
    for (int i = 0; i < _createNum; ++i) {
        std::shared_ptr<UIComponet> com = create(type, &transform());
        if (!com)
            break; // the layout could not be made; the reason is logged
        engine::RectTransform* rect = com->RectTran();
        // Anchored to the content's top left corner, the origin GetCellPosition measures from.
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->sizeDelta = CellSize;
        _listCom.push_back(com);
        PlaceAndFill(*com, i);
    }

    const engine::Vector2 p = own.anchoredPosition();
    const engine::RectTransform* view = View();
    const engine::Vector2 viewSize = view ? view->size() : engine::Vector2{};
    if (IsVertical())
        own.SetAnchoredPosition({p.x, reversed ? _contentSize.y - viewSize.y : 0.0f});
    else
        own.SetAnchoredPosition({reversed ? -(_contentSize.x - viewSize.x) : 0.0f, p.y});
    // The items were filled from index 0 on; this moves them to the window of the position just
    // set, which for a reversed list may be far away.
    Refresh();
    // Set last, so Update does nothing until the list is complete, or after a Bind that was
    // refused.
    _openSync = true;
}

void UILoopList::PlaceAndFill(UIComponet& com, int index)
{
    // The window can reach before the first or past the last element. Such an item is not filled,
    // which also keeps the index within DataList below.
    if (!com.SycnValidAndPositionInUILoopList(index, *this))
        return;
    if (_overrideUpdateDataItemHandle)
        _overrideUpdateDataItemHandle(DataList[std::size_t(index)], com);
    else
        com.UpdateDataItem(DataList[std::size_t(index)]);
}

void UILoopList::Update()
{
    if (!_openSync)
        return;
    const engine::Vector2 p = OwnRect().anchoredPosition();
    if (IsVertical() ? p.y != _lastMoveY : p.x != _lastMoveX)
        Refresh();
}

void UILoopList::Refresh()
{
    // Starts EXPAND_SIZE lines before the first visible one, so the result can be negative near
    // the start.
    const int first = CurrentFirstIndex() - EXPAND_SIZE * ConstraintCount;
    const int last = first + _createNum - 1;
    std::vector<int> needed;
    for (int i = first; i <= last; ++i)
        needed.push_back(i);
    // Runs backwards so that erasing does not shift items still to be checked. Items already in
    // the window are kept without a refill, so changed data shows only after another Bind.
    for (int i = int(_listCom.size()) - 1; i >= 0; --i) {
        const int index = _listCom[std::size_t(i)]->DataIndex();
        auto wanted = std::find(needed.begin(), needed.end(), index);
        if (wanted != needed.end()) {
            needed.erase(wanted);
            continue;
        }
        _unUsedPool.push_back(_listCom[std::size_t(i)]);
        _listCom.erase(_listCom.begin() + i);
    }
    // When the window moves from 0..9 to 3..12, the items of 0, 1 and 2 are refilled for 10, 11
    // and 12. The pool can run out early if Bind made fewer items than planned.
    for (int index : needed) {
        if (_unUsedPool.empty())
            break;
        std::shared_ptr<UIComponet> com = std::move(_unUsedPool.back());
        _unUsedPool.pop_back();
        _listCom.push_back(com);
        PlaceAndFill(*com, index);
    }
    const engine::Vector2 p = OwnRect().anchoredPosition();
    _lastMoveX = p.x;
    _lastMoveY = p.y;
}

void UILoopList::RecyleAndClearList()
{
    for (auto& com : _listCom)
        com->Recycle();
    _listCom.clear();
    // Items in the pool belong to the list as well and must go back too. DataList is left for Bind
    // to replace.
    for (auto& com : _unUsedPool)
        com->Recycle();
    _unUsedPool.clear();
    _openSync = false;
    engine::RectTransform& own = OwnRect();
    own.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 0.0f);
    own.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 0.0f);
    _overrideUpdateDataItemHandle = nullptr;
}
