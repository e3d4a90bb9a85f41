/*
 * Checks the boxes that grid, row and column layout groups give their children, and the size a
 * content fitter gives the container. The tests build a small tree under a 1080 x 1920 canvas, set
 * the layout fields, step the runtime so that the layout runs, and then read the rectangles back.
 * Positions are compared as cells measured down from the container's top-left corner, which keeps
 * the expected numbers free of where the container sits on screen. Expected values are sums of
 * padding, cell sizes and spacing that can be redone by hand.
 */
#include "engine/assets/ObjectTemplate.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestKit.h"

#include <vector>

using namespace engine;
using engine::testing::TestRuntime;
using uitest::Box;
using uitest::BoxOf;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// A box measured from a container's top-left corner: left, top (downwards), width, height.
struct Cell
{
    float left, top, width, height;
};

// Boxes have their origin at the lower left with y going up, so the top is the distance between
// the two upper edges. In a container 320 high, an item 100 high resting on the bottom gets top =
// 320 - 100 = 220.
Cell CellOf(const RectTransform& container, const RectTransform& item)
{
    const Box c = BoxOf(container), b = BoxOf(item);
    return {b.x - c.x, (c.y + c.height) - (b.y + b.height), b.width, b.height};
}

// The cell's four numbers are passed on as a box just to reuse its comparison. The tolerance of
// 0.01 leaves room for rounded expectations such as 173.333.
void ExpectCell(const Cell& actual, const Cell& expected, const std::string& what)
{
    uitest::ExpectBox({actual.left, actual.top, actual.width, actual.height},
                      {expected.left, expected.top, expected.width, expected.height}, what, 1e-2f);
}

struct UiScene
{
    TestRuntime rt;
    // Initialised from rt, so it has to stay declared after it: members are initialised in
    // declaration order.
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);

    // The default 30 x 30 differs from the 100 x 100 cells the grid tests expect, so an item that
    // the grid failed to resize would be noticed. The result is in sibling creation order, which
    // the tests use as the cell index.
    std::vector<RectTransform*> Children(RectTransform& parent, int count, Vector2 size = {30, 30})
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(&MakeRect("Item" + std::to_string(i), parent, size));
        return out;
    }
};

// Returns the new element so that a caller can set a further field on it, as the ignoreLayout test
// does.
LayoutElement& Prefer(RectTransform& rect, float width, float height)
{
    auto* e = rect.gameObject().AddComponent<LayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
    return *e;
}

} // namespace

// Seven items in three columns need three rows, so both sides come to 3 * 100 + 2 * 10 = 320. The
// content is fitted about two different pivots, and the cells must keep the same places relative
// to its corner in both.
TEST(GridLayoutGroup, ThreeFixedColumnsOfSevenFitTheirContentAnchoredAtTopLeftOrCentre)
{
    struct Row
    {
        const char* name;
        Vector2 anchorsAndPivot;
    } rows[] = {{"top-left", {0, 1}}, {"centre", {0.5f, 0.5f}}};
    for (const Row& r : rows) {
        UiScene s;
        RectTransform& content = MakeRect("Content", *s.canvas);
        content.anchorMin = content.anchorMax = content.pivot = r.anchorsAndPivot;
        auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
        auto items = s.Children(content, 7);
        s.rt.Step();

        EXPECT_FLOAT_EQ(content.size().x, 320.0f) << r.name;
        EXPECT_FLOAT_EQ(content.size().y, 320.0f) << r.name;
        const Box c = BoxOf(content), item = BoxOf(*items[4]);
        // Item 4 is in the second row and second column: its left and top are 110, and half a cell
        // more gives a centre 160 right of and 160 below the top-left corner.
        uitest::ExpectNear({item.x + item.width / 2 - c.x, item.y + item.height / 2 - (c.y + c.height)}, {160, -160},
                           std::string(r.name) + " item 4 centre");
        ExpectCell(CellOf(content, *items[6]), {0, 220, 100, 100}, std::string(r.name) + " item 6");
        // The items were made 30 x 30. The grid is expected to anchor them to the container's
        // top-left corner and to set their size itself, whatever the content's own anchors are.
        EXPECT_EQ(items[4]->anchorMin, (Vector2{0, 1})) << r.name;
        EXPECT_EQ(items[4]->sizeDelta, (Vector2{100, 100})) << r.name;
    }
}

TEST(GridLayoutGroup, StartCornerAndAxisChooseTheFillOrder)
{
    struct Row
    {
        const char* name;
        GridCorner corner;
        RectAxis axis;
        int index;
        // Cells are 110 apart, so the three columns start at 0, 110 and 220, and so do the rows.
        // Starting from the right puts item 0 in the last column, at 220; starting from the bottom
        // puts it in the last row. Item 4 is the middle of the 3 x 3 block and stays at 110, 110
        // from any corner. With columns filled first, seven items make columns of three, so items
        // 3 and 6 begin the next ones.
        Cell expected;
    } rows[] = {
        {"upper right, rows first: first item top right",
         GridCorner::UpperRight,
         RectAxis::Horizontal,
         0,
         {220, 0, 100, 100}},
        {"lower left, rows first: first item bottom left",
         GridCorner::LowerLeft,
         RectAxis::Horizontal,
         0,
         {0, 220, 100, 100}},
        {"lower right, rows first: item 4 in the middle",
         GridCorner::LowerRight,
         RectAxis::Horizontal,
         4,
         {110, 110, 100, 100}},
        {"columns first: item 3 starts the second column",
         GridCorner::UpperLeft,
         RectAxis::Vertical,
         3,
         {110, 0, 100, 100}},
        {"columns first: item 6 starts the third column",
         GridCorner::UpperLeft,
         RectAxis::Vertical,
         6,
         {220, 0, 100, 100}},
    };
    for (const Row& r : rows) {
        UiScene s;
        // 320 x 320 is exactly the size of the 3 x 3 block, so no space is left over for the
        // alignment to shift.
        RectTransform& content = MakeRect("Content", *s.canvas, {320, 320});
        auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid->constraint = GridConstraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->spacing = {10, 10};
        grid->startCorner = r.corner;
        grid->startAxis = r.axis;
        auto items = s.Children(content, 7);
        s.rt.Step();
        ExpectCell(CellOf(content, *items[std::size_t(r.index)]), r.expected, r.name);
    }
}

// No column count is set here, so the grid has to derive it from the 350 width.
TEST(GridLayoutGroup, FlexibleFitsTheWidthAndCentresTheBlock)
{
    UiScene s;
    RectTransform& content = MakeRect("Content", *s.canvas, {350, 400});
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->spacing = {10, 10};
    grid->padding = {10, 10, 5, 5};
    grid->childAlignment = TextAnchor::UpperCenter;
    auto items = s.Children(content, 5);
    s.rt.Step();
    // (350 - 20 + 10) / 110 -> 3 columns of 320 units, centred in the 330 between the paddings.
    EXPECT_EQ(grid->CellCounts(), (Vector2Int{3, 2}));
    // The 10 units left over in the width are halved: left = 10 + 5 = 15, top = 5. Item 4 is one
    // column and one row on, so 110 is added to both.
    ExpectCell(CellOf(content, *items[0]), {15, 5, 100, 100}, "item 0");
    ExpectCell(CellOf(content, *items[4]), {125, 115, 100, 100}, "item 4");
    // Two rows of 100, one gap of 10 and the paddings of 5 and 5 make 220. The container's own
    // height of 400 plays no part in it.
    EXPECT_FLOAT_EQ(grid->layoutSizes().preferredHeight, 220.0f);
}

namespace {

// Places every cell one row lower, the way a recycling list shifts its items by a scrolled index.
class ShiftedGrid : public GridLayoutGroup
{
public:
    // Indexes in the order in which the grid asked for them to be placed. Nothing clears the list,
    // so a second layout pass would append to it.
    std::vector<int> arranged;

protected:
    void ArrangeCell(int index, RectTransform& child, Vector2 position) override
    {
        arranged.push_back(index);
        // The position's y grows downwards, so adding a cell and a gap moves the child lower. The
        // base method still does the placing; leaving out this call would leave the child where it
        // was.
        GridLayoutGroup::ArrangeCell(index, child, position + Vector2{0, cellSize.y + spacing.y});
    }
};

} // namespace

TEST(GridLayoutGroup, SubclassPlacesEachCell)
{
    UiScene s;
    RectTransform& content = MakeRect("Content", *s.canvas, {320, 320});
    auto* grid = content.gameObject().AddComponent<ShiftedGrid>();
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->spacing = {10, 10};
    auto items = s.Children(content, 4);
    s.rt.Step();
    // One step must place each of the four children once and in sibling order.
    EXPECT_EQ(grid->arranged, (std::vector<int>{0, 1, 2, 3}));
    ExpectCell(CellOf(content, *items[3]), {0, 220, 100, 100}, "item 3 one row lower");
    // Item 3 starts the second row, at 110; the override moved it to 220. CellPosition still has
    // to answer with the unshifted place, since the shift is added after it.
    uitest::ExpectNear(grid->CellPosition(3), {0, 110}, "unshifted cell position");
}

// A 500 x 100 row with padding 10 left, 20 right, 5 top, 15 bottom and spacing 10, over children that
// prefer 100 x 40, 50 x 60 and 80 x 30 (their own sizes too). Cells are measured from the row's
// top-left corner.
TEST(HorizontalLayoutGroup, PaddingSpacingAlignmentAndExpansion)
{
    // The children and the two gaps take 230 + 20 = 250 of the 470 between the paddings, leaving
    // 220. Centring puts half of that in front (10 + 110 = 120) and right alignment all of it
    // (230). Force expand gives each child a third, 73.333, so the first is 173.333 wide and the
    // second starts at 10 + 173.333 + 10 = 193.333. Upwards there are 80 units: a 40 high child
    // centred in them has its top at 5 + 20 = 25.
    struct Row
    {
        const char* name;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        TextAnchor alignment;
        Cell expected[3];
    } rows[] = {
        {"preferred sizes from the top left",
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 100, 40}, {120, 5, 50, 60}, {180, 5, 80, 30}}},
        {"width shared out by force expand",
         true,
         true,
         true,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 173.333f, 40}, {193.333f, 5, 123.333f, 60}, {326.667f, 5, 153.333f, 30}}},
        {"own sizes, centred both ways",
         false,
         false,
         false,
         false,
         TextAnchor::MiddleCenter,
         {{120, 25, 100, 40}, {230, 15, 50, 60}, {290, 30, 80, 30}}},
        {"lower right, height expanded to the padding",
         true,
         true,
         false,
         true,
         TextAnchor::LowerRight,
         {{230, 5, 100, 80}, {340, 5, 50, 80}, {400, 5, 80, 80}}},
        {"own sizes expanded: cells grow, children keep their size at the cell's left",
         false,
         false,
         true,
         false,
         TextAnchor::UpperLeft,
         {{10, 5, 100, 40}, {193.333f, 5, 50, 60}, {326.667f, 5, 80, 30}}},
    };
    // Used both as the children's own size and as their preferred size, so the rows with and
    // without size control start from the same 250 total.
    const Vector2 sizes[] = {{100, 40}, {50, 60}, {80, 30}};
    for (const Row& r : rows) {
        UiScene s;
        RectTransform& row = MakeRect("Row", *s.canvas, {500, 100});
        auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group->padding = {10, 20, 5, 15};
        group->spacing = 10;
        group->childAlignment = r.alignment;
        group->childControlWidth = r.controlWidth;
        group->childControlHeight = r.controlHeight;
        group->childForceExpandWidth = r.expandWidth;
        group->childForceExpandHeight = r.expandHeight;
        std::vector<RectTransform*> items;
        for (const Vector2 size : sizes) {
            items.push_back(&MakeRect("Item", row, size));
            Prefer(*items.back(), size.x, size.y);
        }
        s.rt.Step();
        for (int i = 0; i < 3; ++i)
            ExpectCell(CellOf(row, *items[std::size_t(i)]), r.expected[i],
                       std::string(r.name) + " item " + std::to_string(i));
    }
}

// A 200 x 400 column, padding 10 all round, spacing 5, children preferring 120 x 50, 80 x 70.
TEST(VerticalLayoutGroup, PaddingSpacingAlignmentAndExpansion)
{
    // The children and the gap take 50 + 70 + 5 = 125 of the 380 inside the padding, leaving 255.
    // Centred, the first starts at 10 + 127.5 = 137.5 and the second 55 lower. With the height
    // shared out, each gains 127.5, giving 177.5 and 197.5. Right alignment ends both at 190, so
    // their lefts are 190 - 120 = 70 and 190 - 80 = 110.
    struct Row
    {
        const char* name;
        bool expandWidth, expandHeight;
        TextAnchor alignment;
        Cell expected[2];
    } rows[] = {
        {"centred column of preferred sizes",
         false,
         false,
         TextAnchor::MiddleCenter,
         {{40, 137.5f, 120, 50}, {60, 192.5f, 80, 70}}},
        {"full width from the top", true, false, TextAnchor::UpperLeft, {{10, 10, 180, 50}, {10, 65, 180, 70}}},
        {"height shared out", false, true, TextAnchor::UpperRight, {{70, 10, 120, 177.5f}, {110, 192.5f, 80, 197.5f}}},
    };
    for (const Row& r : rows) {
        UiScene s;
        RectTransform& column = MakeRect("Column", *s.canvas, {200, 400});
        auto* group = column.gameObject().AddComponent<VerticalLayoutGroup>();
        group->padding = {10, 10, 10, 10};
        group->spacing = 5;
        // The child control flags are not set in this test, so the expected sizes also depend on
        // the group's defaults for them.
        group->childAlignment = r.alignment;
        group->childForceExpandWidth = r.expandWidth;
        group->childForceExpandHeight = r.expandHeight;
        RectTransform& a = MakeRect("A", column);
        Prefer(a, 120, 50);
        RectTransform& b = MakeRect("B", column);
        Prefer(b, 80, 70);
        s.rt.Step();
        ExpectCell(CellOf(column, a), r.expected[0], std::string(r.name) + " A");
        ExpectCell(CellOf(column, b), r.expected[1], std::string(r.name) + " B");
    }
}

TEST(LayoutGroup, LeavesOutIgnoredAndInactiveChildren)
{
    UiScene s;
    RectTransform& row = MakeRect("Row", *s.canvas, {500, 100});
    auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // With expansion on, the spare width of the 500 wide row would be shared out and B's position
    // would no longer be a plain sum of sizes and gaps.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 10;
    RectTransform& a = MakeRect("A", row);
    Prefer(a, 40, 40);
    RectTransform& badge = MakeRect("Badge", row, {20, 20});
    // The preferred 70 x 70 differs from the badge's own 20 x 20, so both a group that counted it
    // and a group that resized it would fail the checks below.
    Prefer(badge, 70, 70).ignoreLayout = true;
    badge.SetAnchoredPosition({200, 30});
    RectTransform& hidden = MakeRect("Hidden", row);
    Prefer(hidden, 60, 60);
    hidden.gameObject().SetActive(false);
    RectTransform& b = MakeRect("B", row);
    Prefer(b, 40, 40);
    s.rt.Step();

    // A's 40 and one gap give 50. Neither left-out child may leave a gap behind either: the
    // preferred width is 40 + 10 + 40 = 90.
    ExpectCell(CellOf(row, b), {50, 0, 40, 40}, "B follows A directly");
    EXPECT_FLOAT_EQ(group->layoutSizes().preferredWidth, 90.0f);
    uitest::ExpectNear(badge.anchoredPosition(), {200, 30}, "ignored child keeps its place");
    EXPECT_EQ(badge.sizeDelta, (Vector2{20, 20}));

    // Activation alone has to bring the child into the next layout: B moves on by its 60 and a
    // second gap, from 50 to 120.
    hidden.gameObject().SetActive(true);
    s.rt.Step();
    ExpectCell(CellOf(row, b), {120, 0, 40, 40}, "B after the hidden child shows");
}

TEST(ContentSizeFitter, GrowsAVerticalListDownFromItsTop)
{
    UiScene s;
    RectTransform& list = MakeRect("List", *s.canvas, {0, 0});
    list.anchorMin = {0, 1};
    list.anchorMax = {1, 1};
    // The fitter changes the height about the pivot. With the pivot on the top edge, the extra
    // height goes downwards and the top stays where it is anchored.
    list.pivot = {0.5f, 1};
    auto* group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    list.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    // The elements prefer a height of 50, with -1 in the place of a width. The expected width of
    // 1080 is the list's full width, which its anchors stretch to the canvas.
    for (int i = 0; i < 4; ++i)
        Prefer(*items.emplace_back(&MakeRect("Item", list)), -1, 50);
    // Three items remain: 3 * 50 + 2 * 5 + 10 + 10 = 180, and the third begins at 10 + 2 * 55 =
    // 120. Showing the fourth again adds 55, which gives 235.
    items[3]->gameObject().SetActive(false);
    s.rt.Step();
    EXPECT_FLOAT_EQ(list.size().y, 180.0f);
    ExpectCell(CellOf(list, *items[2]), {0, 120, 1080, 50}, "third item");
    const Box box = BoxOf(list);
    EXPECT_FLOAT_EQ(box.y + box.height, 1920.0f) << "the top stays at the canvas top";

    items[3]->gameObject().SetActive(true);
    s.rt.Step();
    EXPECT_FLOAT_EQ(list.size().y, 235.0f);
    EXPECT_FLOAT_EQ(BoxOf(list).y, 1920.0f - 235.0f);
}

// A fitted column of two rows of three, inside a scroll view's content: laid out right on the first
// frame, inner groups measured before the outer ones use them.
TEST(LayoutGroup, NestedRowsInAFittedColumnLayOutInOneFrame)
{
    // A row measures 3 * 60 + 2 * 10 = 200 by 40. The column adds its padding of 5 on each side
    // and one gap of 20: 210 wide and 2 * 40 + 20 + 10 = 110 high.
    UiScene s;
    RectTransform& viewport = MakeRect("Viewport", *s.canvas, {600, 800});
    RectTransform& content = MakeRect("Content", viewport, {0, 0});
    content.anchorMin = content.anchorMax = content.pivot = {0, 1};
    auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 20;
    column->padding = {5, 5, 5, 5};
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int r = 0; r < 2; ++r) {
        RectTransform& row = MakeRect("Row" + std::to_string(r), content);
        auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        for (int c = 0; c < 3; ++c)
            Prefer(*cells.emplace_back(&MakeRect("Cell", row)), 60, 40);
    }
    // A single step on purpose: a second one would hide an outer group that had used sizes its
    // rows had not yet measured.
    s.rt.Step();
    EXPECT_FLOAT_EQ(content.size().x, 210.0f);
    EXPECT_FLOAT_EQ(content.size().y, 110.0f);
    // The third cell of the second row: left = 5 + 2 * 70 = 145, top = 5 + 40 + 20 = 65.
    ExpectCell(CellOf(content, *cells[5]), {145, 65, 60, 40}, "last cell");
    ExpectCell(CellOf(viewport, content), {0, 0, 210, 110}, "content at the viewport's top-left");
}

// The same components as above, but filled in from JSON, with enum values given by name and the
// padding by side. The four paddings differ, so two sides read the wrong way round would move A or
// fail to match.
TEST(LayoutGroup, ReadsItsFieldsFromALayoutTemplate)
{
    UiScene s;
    const Json json = ParseJson(R"({"name": "Shop", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [10, -20]},
        {"type": "GridLayoutGroup", "cellSize": [50, 40], "spacing": [5, 5], "constraint": "FixedRowCount",
         "constraintCount": 1, "startCorner": "UpperRight", "childAlignment": "MiddleCenter",
         "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "MinSize"}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform"}]},
        {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "ignoreLayout": true}]},
        {"name": "B", "components": [{"type": "RectTransform"}]}]})",
                                "Layouts/Shop.json");
    const auto tpl = ReadRecord<ObjectTemplate>(json, "Layouts/Shop.json");
    SceneObject* shop = tpl.Instantiate(&s.canvas->transform());
    s.rt.Step();
    auto& content = *shop->GetComponent<RectTransform>();
    auto& a = *shop->transform().Find("A")->gameObject().GetComponent<RectTransform>();
    // One row of two 50 x 40 cells inside the padding, filled from the right.
    EXPECT_EQ(content.size(), (Vector2{108, 47}));
    uitest::ExpectBox(BoxOf(content), {10, 1920 - 20 - 47, 108, 47}, "content");
    // Starting from the right, A takes the second column: 1 + 50 + 5 = 56.
    ExpectCell(CellOf(content, a), {56, 3, 50, 40}, "A on the right");
}
