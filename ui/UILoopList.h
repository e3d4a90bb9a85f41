#pragma once
// A list of any length shown through a fixed number of items: placed on the scrolled content of a
// scroll view, it lays the data out as a grid of cells and, as the content moves, hands the items
// that left the window (two lines before the first visible one, and beyond) to the indices that came
// into it. Items come from the UI root's pool and go back there when the list is cleared.

#include "ui/Padding.h"
#include "ui/UIComponet.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

enum class HorizontalSortType
{
    LeftToRight = 0,
    RightToLeft = 1,
};

enum class VerticalSortType
{
    TopToBottom = 0,
    BottomToTop = 1,
};

template <> struct engine::EnumNames<HorizontalSortType>
{
    static constexpr std::pair<HorizontalSortType, std::string_view> values[] = {
        {HorizontalSortType::LeftToRight, "LeftToRight"}, {HorizontalSortType::RightToLeft, "RightToLeft"}};
};

template <> struct engine::EnumNames<VerticalSortType>
{
    static constexpr std::pair<VerticalSortType, std::string_view> values[] = {
        {VerticalSortType::TopToBottom, "TopToBottom"}, {VerticalSortType::BottomToTop, "BottomToTop"}};
};

class UILoopList : public engine::Component
{
public:
    // Fills an item from its data element, in place of the item's own UpdateDataItem.
    using OnUpdateDataItemHandle = std::function<void(const std::any& data, UIComponet& com)>;

    static constexpr int EXPAND_SIZE = 2;

    engine::Ref<engine::RectTransform> ViewPort; // the parent's rect when unset
    ::Padding Padding;
    engine::Vector2 CellSize{100.0f, 100.0f};
    engine::Vector2 Spacing{0.0f, 0.0f};
    // Vertical: lines are rows of ConstraintCount and the list scrolls vertically; Horizontal: columns.
    engine::RectAxis StartAxis = engine::RectAxis::Horizontal;
    HorizontalSortType HorizontalSortSequence = HorizontalSortType::LeftToRight;
    VerticalSortType VerticalSortSequence = VerticalSortType::TopToBottom;
    int ConstraintCount = 1;
    // The bound data, in the order shown (reversed from the caller's for RightToLeft and BottomToTop).
    std::vector<std::any> DataList;

    void Fields(engine::Archive& a) override;

    // Binds a copy of `list` and builds the items as Ts; the caller's list is left as it is.
    template <class T, class D>
    void BIndDataList(const std::vector<D>& list, UIComType type, OnUpdateDataItemHandle handle = {})
    {
        Bind(std::vector<std::any>(list.begin(), list.end()), type, std::move(handle),
             [](UIComType t, engine::Transform* father) { return UIComponet::CreateInstance<T>(t, father); });
    }
    // Every item back into the UI root's pool; the list stops following the content.
    void RecyleAndClearList();

    // The centre of the cell of `dataIndex`, from the content's top-left corner (y up).
    engine::Vector2 GetCellPosition(int dataIndex) const;
    bool HasElement(int dataIndex) const { return dataIndex >= 0 && dataIndex < int(DataList.size()); }

    engine::Vector2 ContentSize() const { return _contentSize; }
    int CreateNum() const { return _createNum; }
    const std::vector<std::shared_ptr<UIComponet>>& ListCom() const { return _listCom; }
    int UnusedCount() const { return int(_unUsedPool.size()); }

protected:
    void Update() override;

private:
    using CreateHandle = std::function<std::shared_ptr<UIComponet>(UIComType, engine::Transform*)>;

    void Bind(std::vector<std::any> data, UIComType type, OnUpdateDataItemHandle handle, const CreateHandle& create);
    bool IsVertical() const { return StartAxis == engine::RectAxis::Vertical; }
    bool IsReversed() const;
    // CellSize + Spacing along the scroll axis.
    float LineStep() const;
    engine::Vector2 CalculateContentSize() const;
    int CalculateCreateNum() const;
    int CurrentFirstIndex();
    engine::RectTransform* View() const;
    void PlaceAndFill(UIComponet& com, int index);
    void Refresh();
    engine::RectTransform& OwnRect();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Vector2 _contentSize;
    int _createNum = 0;
    std::vector<std::shared_ptr<UIComponet>> _listCom;
    std::vector<std::shared_ptr<UIComponet>> _unUsedPool; // a stack, top last
    float _lastMoveX = 0.0f;
    float _lastMoveY = 0.0f;
    bool _openSync = false;
    OnUpdateDataItemHandle _overrideUpdateDataItemHandle;
};
