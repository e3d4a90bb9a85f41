/*
 * Checks a recycling scroll list and the item pool behind it in a headless runtime: cell geometry,
 * the window of data indices and the identity of the reused items. A test binds numbers, moves the
 * content, steps a frame and reads back which item holds which index and which value the filler
 * received. Items travel between the list's content and a pool that UIManager keeps, while
 * UIContent holds the registration that says how to make them. Setup therefore runs in order: a
 * runtime, then Init, then BindCom, then data. The last test shows that pool and registrations do
 * not outlive their runtime.
 */
#include "ui/UILoopList.h"
#include "ui/Messageitem.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

using engine::Vector2;

namespace {

// A scroll view's viewport (330 x 300) on the low layer with a vertical list of three columns of
// 100-unit cells 10 apart on its content: 21 items (three visible lines and four more, three each).
struct LoopListFixture : ::testing::Test
{
    // Declared first, so the runtime is already running when the constructor body reaches for the
    // singletons.
    engine::testing::TestRuntime rt;
    UILoopList* list = nullptr;
    engine::RectTransform* content = nullptr;
    // Keeps the latest value for each index, and an index that never reached the filler has no
    // entry. Tests use that absence to show that items outside the data are not filled.
    std::map<int, int> filled; // data index -> element the filler was given

    LoopListFixture()
    {
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
        engine::SceneObject* view =
            engine::SceneObject::Create("View", UIManager::Instance()->GetCanvasTran(UICanvasType::Low));
        engine::RectTransform::Of(*view).sizeDelta = {330.0f, 300.0f};
        engine::SceneObject* go = engine::SceneObject::Create("Content", &view->transform());
        content = &engine::RectTransform::Of(*go);
        // Anchors and pivot sit at the upper left corner, so at (0, 0) the content's top meets the
        // viewport's top and a positive y scrolls towards later lines. Cell positions then have
        // negative y values going down.
        content->anchorMin = content->anchorMax = content->pivot = {0.0f, 1.0f};
        content->SetAnchoredPosition({0.0f, 0.0f});
        list = go->AddComponent<UILoopList>();
        list->StartAxis = engine::RectAxis::Vertical;
        list->ConstraintCount = 3;
        list->Spacing = {10.0f, 10.0f};
    }

    void Bind(const std::vector<int>& data)
    {
        // The filler stays with the list after this call, since scrolling fills items again. The
        // elements arrive as std::any, and the cast must name the exact stored type or it throws.
        list->BIndDataList<Messageitem>(data, UIComType::MessageItem, [this](const std::any& element, UIComponet& com) {
            filled[com.DataIndex()] = std::any_cast<int>(element);
        });
    }

    // Which item shows each data index, valid or not.
    std::map<int, UIComponet*> ItemsByIndex() const
    {
        // Two items with the same index would collapse into one entry, so a map of 21 entries also
        // proves that the 21 indices are distinct.
        std::map<int, UIComponet*> out;
        for (const auto& com : list->ListCom())
            out[com->DataIndex()] = com.get();
        return out;
    }

    static std::vector<int> Numbers(int n)
    {
        // Each value equals its position, so a correctly filled cell i holds i. A negative n would
        // turn into a huge size.
        std::vector<int> v(std::size_t(n), 0);
        std::iota(v.begin(), v.end(), 0);
        return v;
    }

    int ItemsMade() const
    {
        // Counts items in use plus items at rest. An item moving between content and pool leaves
        // the sum unchanged, so a rise means that a new one was made.
        return content->transform().childCount() + UIManager::Instance()->GetComCountInPool(UIComType::MessageItem);
    }
};

TEST_F(LoopListFixture, SevenElementsInThreeColumnsFillANineCellGrid)
{
    Bind(Numbers(7));
    // Seven elements need three lines of three: 3 x 100 + 2 x 10 = 320 both ways. The two unused
    // cells of the last line still count.
    EXPECT_EQ(list->ContentSize(), (Vector2{320.0f, 320.0f}));
    EXPECT_EQ(content->size(), (Vector2{320.0f, 320.0f}));
    EXPECT_EQ(list->GetCellPosition(4), (Vector2{160.0f, -160.0f}));
    EXPECT_EQ(list->CreateNum(), 21);
    EXPECT_EQ(int(list->ListCom().size()), 21);

    auto items = ItemsByIndex();
    // Fatal on purpose: with 21 distinct indices from -6 to 14 there are no gaps, so the lookups
    // of items[4] below find a real item instead of inserting a null one.
    ASSERT_EQ(int(items.size()), 21);
    EXPECT_EQ(items.begin()->first, -6) << "the window starts two lines before the first one";
    EXPECT_EQ(items.rbegin()->first, 14);
    for (auto [index, com] : items)
        EXPECT_EQ(com->IsVisble(), index >= 0 && index < 7) << "index " << index;
    EXPECT_EQ(items[4]->RectTran()->anchoredPosition(), (Vector2{160.0f, -160.0f}));
    EXPECT_EQ(items[4]->RectTran()->size(), (Vector2{100.0f, 100.0f}));
    EXPECT_EQ(filled, (std::map<int, int>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
}

TEST_F(LoopListFixture, AnEmptyListHasNoSizeAndNoVisibleItem)
{
    Bind({});
    EXPECT_EQ(list->ContentSize(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(content->size(), (Vector2{0.0f, 0.0f}));
    // The full window is made even without data, and its items stay hidden until an index becomes
    // valid.
    ASSERT_EQ(int(list->ListCom().size()), 21);
    for (const auto& com : list->ListCom()) {
        EXPECT_FALSE(com->IsVisble());
        EXPECT_FALSE(com->IsValidInLoopList());
    }
    EXPECT_TRUE(filled.empty());
}

TEST_F(LoopListFixture, BottomToTopShowsAReversedCopyFromItsEnd)
{
    // Set before binding, because the binding is what builds the reversed copy and picks the
    // starting scroll position.
    list->VerticalSortSequence = VerticalSortType::BottomToTop;
    const std::vector<int> data = Numbers(100);
    Bind(data);
    EXPECT_EQ(data, Numbers(100)) << "the caller's list is its own";
    EXPECT_EQ(std::any_cast<int>(list->DataList.front()), 99);
    // 34 rows: 3400 + 33 gaps of 10, less the 300 of the viewport.
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0.0f, 3430.0f}));
    auto items = ItemsByIndex();
    EXPECT_EQ(items.begin()->first, 87);
    EXPECT_EQ(filled.at(99), 0) << "the last cell shows the caller's first element";
}

TEST_F(LoopListFixture, ScrollingMovesWholeLinesOfItemsAndMakesNoNewOnes)
{
    Bind(Numbers(100));
    // Holds item pointers by index, so later comparisons test which object sits in a cell and not
    // merely its content.
    const auto before = ItemsByIndex();

    // The line pitch is 100 + 10 = 110, so 50 stays within the first line and the window keeps its
    // place.
    content->SetAnchoredPosition({0.0f, 50.0f});
    rt.Step();
    EXPECT_EQ(ItemsByIndex(), before) << "less than a line changes nothing";

    // Exactly one pitch. The window moves from -6..14 to -3..17, so the three items of -6..-4 take
    // over 15..17 and the rest keep their index.
    content->SetAnchoredPosition({0.0f, 110.0f});
    rt.Step();
    const auto after = ItemsByIndex();
    EXPECT_EQ(after.begin()->first, -3);
    EXPECT_EQ(after.rbegin()->first, 17);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after.at(15 + i), before.at(-6 + i)) << "the first line's item went to the end";
    for (int i = -3; i <= 14; ++i)
        EXPECT_EQ(after.at(i), before.at(i));
    EXPECT_EQ(filled.at(16), 16);
    EXPECT_EQ(after.at(16)->RectTran()->anchoredPosition(), list->GetCellPosition(16));

    // Jumps of many lines at once, including the far end and back to the start, must also get by
    // with the same 21 items.
    for (float y : {2000.0f, 3430.0f, 0.0f}) {
        content->SetAnchoredPosition({0.0f, y});
        rt.Step();
        EXPECT_EQ(int(list->ListCom().size()), 21);
        EXPECT_EQ(ItemsMade(), 21);
    }
}

TEST_F(LoopListFixture, ClearingPoolsEveryItemAndTheNextBindingReusesThem)
{
    Bind(Numbers(10));
    list->RecyleAndClearList();
    UIManager* root = UIManager::Instance();
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 21);
    EXPECT_EQ(content->transform().childCount(), 0);
    EXPECT_EQ(content->size(), (Vector2{0.0f, 0.0f}));
    engine::Transform& pool = root->comPool()->transform();
    EXPECT_EQ(pool.childCount(), 21);
    // Pooled items are switched off as well as moved under the pool's object.
    EXPECT_FALSE(pool.GetChild(0)->gameObject().activeSelf());

    Bind(Numbers(10));
    // All 21 left the pool, and the unchanged total below shows that none was created beside them.
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 0);
    EXPECT_EQ(ItemsMade(), 21);
}

TEST_F(LoopListFixture, LinesOfNoLengthAreRefusedWithAnError)
{
    // Height and vertical spacing add up to 0, so every line would lie at the same place and no
    // scroll distance could be turned into a line. The width stays valid, which isolates the
    // scrolling axis.
    list->CellSize = {100.0f, 0.0f};
    list->Spacing = {10.0f, 0.0f};
    Bind(Numbers(5));
    EXPECT_TRUE(rt.log().Contains("CellSize + Spacing", engine::LogLevel::Error));
    EXPECT_TRUE(list->ListCom().empty());
    EXPECT_TRUE(list->DataList.empty());
    EXPECT_EQ(content->transform().childCount(), 0);
}

struct PoolFixture : ::testing::Test
{
    engine::testing::TestRuntime rt;
    UIManager* root = nullptr;

    // Leaves out BindCom, unlike the list's fixture, so that each test decides when the item type
    // becomes known.
    PoolFixture()
    {
        root = UIManager::Instance();
        root->Init({});
    }
};

class OtherItem : public UIComponet
{};

TEST_F(PoolFixture, UnregisteredTypesAndSecondRegistrationsAreRefused)
{
    UIContent* content = UIContent::Instance();
    try {
        content->GetComPath(UIComType::MessageItem);
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const UIContentError& e) {
        EXPECT_STREQ(e.what(), "UIContent未绑定MessageItem路径");
    }
    try {
        content->CreateComInstance(UIComType::MessageItem);
        FAIL();
    } catch (const UIContentError& e) {
        EXPECT_STREQ(e.what(), "UIContent未绑定MessageItem创建代理");
    }
    content->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
    try {
        content->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
        FAIL();
    } catch (const UIContentError& e) {
        EXPECT_STREQ(e.what(), "已经存在重复key!");
    }
    // The type is bound to Messageitem by now, so this fails because the requested class does not
    // match, not because the registration is absent.
    EXPECT_THROW(UIComponet::CreateInstance<OtherItem>(UIComType::MessageItem, nullptr), UIContentError);
    EXPECT_THROW(root->GetCom(UIComType::MessageItem), std::out_of_range);
}

TEST_F(PoolFixture, PreloadFillsThePoolAndAnItemRecycledTwiceIsPooledOnce)
{
    UIContent::Instance()->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
    root->PreloadCom<Messageitem>(UIComType::MessageItem, 2);
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 2);
    // The number is a target for the pool and not an amount to add: asking for 2 with 2 already
    // there makes nothing.
    root->PreloadCom<Messageitem>(UIComType::MessageItem, 2);
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 2);

    engine::SceneObject* parent = engine::SceneObject::Create("Holder");
    auto item = UIComponet::CreateInstance<Messageitem>(UIComType::MessageItem, &parent->transform());
    ASSERT_TRUE(item);
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 1) << "taken from the pool";
    EXPECT_EQ(item->ComTran()->parent(), &parent->transform());
    EXPECT_TRUE(item->IsVisble());
    EXPECT_TRUE(item->IsCanUse());

    item->Recycle();
    // The second call must leave the count at 2. A double entry would let two later callers
    // receive the same object, which the last check of this test rules out by taking both items.
    item->Recycle();
    EXPECT_EQ(root->GetComCountInPool(UIComType::MessageItem), 2);
    EXPECT_EQ(item->ComTran()->parent(), &root->comPool()->transform());
    EXPECT_FALSE(item->IsVisble());
    EXPECT_NE(root->GetCom(UIComType::MessageItem), root->GetCom(UIComType::MessageItem));
}

TEST_F(PoolFixture, AMessageItemIsFreeAgainWhenItsShowClipEnds)
{
    UIContent::Instance()->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
    auto item = UIComponet::CreateInstance<Messageitem>(UIComType::MessageItem, nullptr);
    item->ShowMessageByAnim("Hello");
    EXPECT_FALSE(item->IsCanUse());
    // The item is still busy after 1.0 s and free by 1.6 s, so the clip's end lies between these
    // two checks.
    rt.RunFor(1.0);
    EXPECT_FALSE(item->IsCanUse());
    rt.RunFor(0.6);
    EXPECT_TRUE(item->IsCanUse());
}

TEST(UIComponetPool, ANewRuntimeStartsWithoutRegistrationsOrPooledItems)
{
    {
        engine::testing::TestRuntime rt;
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem");
        UIManager::Instance()->PreloadCom<Messageitem>(UIComType::MessageItem, 3);
    }
    // The first runtime is gone when this one starts, as its scope has closed. Binding the same
    // key twice within one runtime throws, so the successful BindCom below proves that the old
    // registration went with it.
    engine::testing::TestRuntime rt;
    UIManager::Instance()->Init({});
    EXPECT_EQ(UIManager::Instance()->GetComCountInPool(UIComType::MessageItem), 0);
    EXPECT_NO_THROW(UIContent::Instance()->BindCom<Messageitem>(UIComType::MessageItem, "MessageItem"));
}

} // namespace
