// What the UI phase puts on screen: order, alpha, image modes, masks, batches, and the kept meshes.

#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::DrawList;
using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;
using engine::SceneObject;
using engine::Texture2D;
using engine::TextureFormat;
using engine::Vector2;
using engine::testing::UiTestScene;

// The screen centre, where a child at (0, 0) of the root canvas is centred.
constexpr float CX = 540, CY = 960;

// Each call makes a new texture, so images given separate calls cannot share a batch; a test that
// needs one batch must keep a single texture and pass it to its sprites.
std::shared_ptr<Texture2D> MakeTexture(int w = 32, int h = 32)
{
    return std::make_shared<Texture2D>(w, h, TextureFormat::Rgba8, "test");
}

// The vertices and covered area of one drawn item.
struct Drawn
{
    // The bounds start inside out so that the first vertex sets all four. For a graphic that drew
    // nothing they stay infinite, so check vertices or area before trusting them.
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    float area = 0;
    int vertices = 0;
};

// Bounds come from the vertices and area from the triangles, summed over the items that belong to
// the graphic. Overlapping triangles are counted twice, so an area check also catches a mesh that
// covers a part more than once.
Drawn DrawnOf(const DrawList& list, const engine::Graphic* g)
{
    Drawn d;
    for (const auto& item : list.items) {
        if (item.graphic != g)
            continue;
        for (std::uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            const Vector2 p = list.vertices[v].position;
            d.xMin = std::min(d.xMin, p.x), d.xMax = std::max(d.xMax, p.x);
            d.yMin = std::min(d.yMin, p.y), d.yMax = std::max(d.yMax, p.y);
        }
        // Testing i + 2 keeps to whole triangles and, with unsigned numbers, skips an item of zero
        // indices without a subtraction that could wrap.
        for (std::uint32_t i = item.firstIndex; i + 2 < item.firstIndex + item.indexCount; i += 3) {
            // Indices point straight into the shared vertex array; adding firstVertex here would
            // read another item's vertices.
            const Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                          c = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // the winding irrelevant, so a clockwise and a counter-clockwise fan measure the same.
            d.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        d.vertices += int(item.vertexCount);
    }
    return d;
}

// One name is listed per item, so a graphic that was left out of the list is simply missing, which
// is how the tests below tell hidden from drawn.
std::vector<std::string> DrawOrder(const DrawList& list)
{
    std::vector<std::string> names;
    for (const auto& item : list.items)
        names.push_back(item.graphic->gameObject().name);
    return names;
}

TEST(DrawList, CanvasesDrawBySortingOrderAndEachInSiblingOrder)
{
    UiTestScene ui;
    ui.Add<Image>("A", {0, 0}, {10, 10});
    ui.Add<Image>("Popup", {0, 0}, {10, 10});
    auto* nested = ui.Add<Image>("Nested", {0, 0}, {10, 10});
    auto* nestedCanvas = nested->gameObject().AddComponent<Canvas>();
    // Nested comes before B among the siblings but must draw after it: with its own order of 5 it
    // leaves the root canvas's run and takes NestedChild along.
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 5;
    ui.Add<Image>("NestedChild", {0, 0}, {5, 5}, &nested->gameObject());
    ui.Add<Image>("B", {0, 0}, {10, 10});

    // A second canvas outside the scene's root one. It is created last, yet its order of -1 must
    // put its child first.
    SceneObject* back = SceneObject::Create("Back");
    back->AddComponent<Canvas>()->sortingOrder = -1;
    ui.Add<Image>("BackChild", {0, 0}, {10, 10}, back);

    EXPECT_EQ(DrawOrder(ui.Frame()),
              (std::vector<std::string>{"BackChild", "A", "Popup", "B", "Nested", "NestedChild"}));
    // Hits go to the topmost: the overriding canvas first.
    EXPECT_EQ(ui.rt.runtime().ui().RaycastTop({CX, CY})->gameObject().name, "NestedChild");
}

TEST(DrawList, CanvasGroupAlphaMultipliesAndAZeroAlphaSubtreeIsLeftOut)
{
    UiTestScene ui;
    auto* panel = ui.Add<Image>("Panel", {-200, 0}, {100, 100});
    // The group scales its own image as well as what is below it: Panel ends at 1 * 0.5 = 0.5, and
    // Icon, whose own colour has alpha 0.5, at 0.5 * 0.5 = 0.25.
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* icon = ui.Add<Image>("Icon", {0, 0}, {50, 50}, &panel->gameObject());
    icon->color = {1, 0, 0, 0.5f};
    auto* hidden = ui.Add<Image>("Hidden", {200, 0}, {100, 100});
    // Zero alpha must drop the items altogether, not draw them transparent, so neither Hidden nor
    // HiddenChild may appear in the order.
    hidden->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    ui.Add<Image>("HiddenChild", {0, 0}, {50, 50}, &hidden->gameObject());

    const DrawList& list = ui.Frame();
    EXPECT_EQ(DrawOrder(list), (std::vector<std::string>{"Panel", "Icon"}));
    EXPECT_FLOAT_EQ(list.vertices[list.items[0].firstVertex].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[list.items[1].firstVertex].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[list.items[1].firstVertex].color.g, 0.0f);
    // The group's blocksRaycasts is never touched here, so alpha 0 alone has to take the subtree
    // out of the hit test.
    EXPECT_EQ(ui.rt.runtime().ui().RaycastTop({CX + 200, CY}), nullptr) << "an invisible group takes no taps";
}

struct FillRow
{
    const char* name;
    FillMethod method;
    // What the number means depends on the method. In the rows below, 0 is the left for
    // Horizontal, the bottom for Radial360 and Radial180, and the bottom-left corner for Radial90;
    // 1 is the right for Horizontal, the top for Vertical and the left for Radial180.
    int origin;
    bool clockwise;
    float amount;
    Rect covered; // screen pixels; the image spans x 440..640, y 910..1010
    // The share of the whole 200 x 100 image, kept apart from amount because the two can differ:
    // an amount of 1.7 covers 1, and half of a Radial90 sweep covers 0.25.
    float areaFraction;
};

class ImageFill : public ::testing::TestWithParam<FillRow>
{};

// Bounds and area are checked together because neither is enough alone: a triangle and a full
// rectangle can have the same bounds, and equal areas can lie on opposite sides.
TEST_P(ImageFill, CoversThePartTheFillSays)
{
    const FillRow& row = GetParam();
    UiTestScene ui;
    auto* image = ui.Add<Image>("Bar", {0, 0}, {200, 100});
    image->sprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 32, 32});
    image->type = ImageType::Filled;
    image->fillMethod = row.method;
    image->fillOrigin = row.origin;
    image->fillClockwise = row.clockwise;
    image->fillAmount = row.amount;

    const Drawn d = DrawnOf(ui.Frame(), image);
    EXPECT_NEAR(d.area, row.areaFraction * 200 * 100, 1.0f);
    // With nothing drawn the bounds are still infinite, so an empty fill is checked by its vertex
    // count instead.
    if (row.areaFraction > 0) {
        EXPECT_NEAR(d.xMin, row.covered.xMin(), 0.01f);
        EXPECT_NEAR(d.xMax, row.covered.xMax(), 0.01f);
        EXPECT_NEAR(d.yMin, row.covered.yMin(), 0.01f);
        EXPECT_NEAR(d.yMax, row.covered.yMax(), 0.01f);
    } else {
        EXPECT_EQ(d.vertices, 0);
    }
    // A straight fill must stay a single trimmed quad, even when the amount is above one; only the
    // radial methods may need more points.
    if (row.method == FillMethod::Horizontal || row.method == FillMethod::Vertical) {
        EXPECT_EQ(d.vertices, 4) << "one quad";
    }
}

// Radial sweeps go by true angle, not by share of area. Radial90 at half turns 45 degrees from the
// left edge about (440, 910) and meets the top edge at x 540, leaving a triangle of 100 * 100 / 2
// = 5000 pixels, a quarter of 20000. A straight fill is plain length: 0.3 from the top is 30 of
// 100 pixels, so y runs from 980 to 1010.
INSTANTIATE_TEST_SUITE_P(
    DrawList, ImageFill,
    ::testing::Values(
        FillRow{"HorizontalHalfFromLeft", FillMethod::Horizontal, 0, true, 0.5f, {440, 910, 100, 100}, 0.5f},
        FillRow{"HorizontalHalfFromRight", FillMethod::Horizontal, 1, true, 0.5f, {540, 910, 100, 100}, 0.5f},
        FillRow{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.3f, {440, 980, 200, 30}, 0.3f},
        FillRow{"AmountAboveOneIsWhole", FillMethod::Horizontal, 0, true, 1.7f, {440, 910, 200, 100}, 1},
        FillRow{"AmountZeroDrawsNothing", FillMethod::Radial360, 0, true, 0, {}, 0},
        FillRow{
            "Radial360QuarterClockwiseFromBottom", FillMethod::Radial360, 0, true, 0.25f, {440, 910, 100, 50}, 0.25f},
        FillRow{"Radial360QuarterCounterClockwise", FillMethod::Radial360, 0, false, 0.25f, {540, 910, 100, 50}, 0.25f},
        FillRow{"Radial360HalfFromTop", FillMethod::Radial360, 2, true, 0.5f, {540, 910, 100, 100}, 0.5f},
        FillRow{"Radial360Whole", FillMethod::Radial360, 3, true, 1, {440, 910, 200, 100}, 1},
        FillRow{"Radial90HalfFromBottomLeft", FillMethod::Radial90, 0, true, 0.5f, {440, 910, 100, 100}, 0.25f},
        FillRow{"Radial180WholeFromBottom", FillMethod::Radial180, 0, true, 1, {440, 910, 200, 100}, 1},
        FillRow{"Radial180HalfFromLeft", FillMethod::Radial180, 1, false, 0.5f, {440, 910, 200, 50}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Method, origin and direction are left at their defaults, so this also pins those defaults to a
// clockwise full-circle fill from the bottom. The points are compared exactly and in order; a
// change in where the fan starts fails here even if the picture is the same.
TEST(DrawList, Radial360QuarterIsTheFanOfOneQuadrant)
{
    UiTestScene ui;
    auto* image = ui.Add<Image>("Timer", {0, 0}, {200, 100});
    image->type = ImageType::Filled;
    image->fillAmount = 0.25f;
    const DrawList& list = ui.Frame();
    ASSERT_EQ(list.items.size(), 1u);
    std::vector<std::pair<float, float>> points;
    for (std::uint32_t v = 0; v < list.items[0].vertexCount; ++v)
        points.emplace_back(list.vertices[v].position.x, list.vertices[v].position.y);
    // Centre, the bottom middle, the bottom-left corner, the left middle.
    EXPECT_EQ(points, (std::vector<std::pair<float, float>>{{540, 960}, {540, 910}, {440, 910}, {440, 960}}));
    // Four fan points make two triangles around the centre, three indices each.
    EXPECT_EQ(list.items[0].indexCount, 6u);
}

TEST(DrawList, SlicedImageKeepsItsBorderInNineQuads)
{
    UiTestScene ui;
    auto* panel = ui.Add<Image>("Panel", {0, 0}, {200, 100});
    // The sprite is a 32-pixel part of a 64-pixel texture, so its coordinates must be divided by
    // 64 and not by its own width.
    panel->sprite = UiTestScene::MakeSprite(MakeTexture(64, 64), {0, 0, 32, 32}, {10, 10, 10, 10});
    panel->type = ImageType::Sliced;
    auto* frame = ui.Add<Image>("Frame", {0, 300}, {200, 100});
    frame->sprite = panel->sprite;
    frame->type = ImageType::Sliced;
    // Leaving out the centre must remove its quad from the mesh, taking the count from nine to
    // eight.
    frame->fillCenter = false;
    // Ten pixels wide against borders of 10 + 10: both are scaled by 10 / 20, which gives 5 pixels
    // each and no negative middle.
    auto* narrow = ui.Add<Image>("Narrow", {0, -300}, {10, 100});
    narrow->sprite = panel->sprite;
    narrow->type = ImageType::Sliced;

    const DrawList& list = ui.Frame();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].indexCount, 9u * 6);
    EXPECT_EQ(list.items[1].indexCount, 8u * 6) << "no middle";
    // The lower-left corner quad: 10 pixels of border, the border's texels.
    const auto& v = list.vertices;
    const std::uint32_t first = list.items[0].firstVertex;
    // Vertex 0 of a quad is its lower-left corner and vertex 2 the opposite one, so their
    // difference is the quad's size. This relies on the corner quad being written first.
    EXPECT_FLOAT_EQ(v[first + 2].position.x - v[first].position.x, 10);
    EXPECT_FLOAT_EQ(v[first + 2].position.y - v[first].position.y, 10);
    EXPECT_FLOAT_EQ(v[first + 2].uv.x, 10.0f / 64);
    // A rect narrower than both borders shares its width between them.
    const Drawn n = DrawnOf(list, narrow);
    EXPECT_FLOAT_EQ(n.xMax - n.xMin, 10);
    EXPECT_FLOAT_EQ(v[list.items[2].firstVertex + 2].position.x - v[list.items[2].firstVertex].position.x, 5);
}

TEST(DrawList, SimpleImageKeepsItsAspectWhenAsked)
{
    UiTestScene ui;
    auto* icon = ui.Add<Image>("Icon", {0, 0}, {200, 100});
    icon->sprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 32, 32});
    // A square sprite in a 200 x 100 rect is limited by the height: it draws 100 x 100 around the
    // centre, from 540 - 50 = 490 to 590.
    icon->preserveAspect = true;
    const Drawn d = DrawnOf(ui.Frame(), icon);
    EXPECT_FLOAT_EQ(d.xMin, 490);
    EXPECT_FLOAT_EQ(d.xMax, 590);
    EXPECT_FLOAT_EQ(d.yMax - d.yMin, 100);
}

TEST(DrawList, RectMaskClipsDrawingAndTaps)
{
    UiTestScene ui;
    auto* viewport = ui.Add<Image>("Viewport", {0, 0}, {100, 100});
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // Spans x 390 to 690, well past the mask's 490 to 590 on both sides, so one image gives a
    // point to hit and a point that must miss.
    auto* inside = ui.Add<Image>("Inside", {0, 0}, {300, 60}, &viewport->gameObject());
    auto* outside = ui.Add<Image>("Outside", {300, 0}, {60, 60}, &viewport->gameObject());
    ui.Add<Image>("After", {300, 0}, {10, 10});

    const DrawList& list = ui.Frame();
    // Outside lies wholly beyond the mask yet still has its item: clipping is carried by the
    // item's clip rect, not done by dropping graphics.
    ASSERT_EQ(list.items.size(), 4u);
    const engine::ClipRect mask{490, 910, 590, 1010, true};
    for (int i : {0, 1, 2})
        EXPECT_EQ(list.items[std::size_t(i)].clip, mask) << "the mask's own graphic and all below it";
    EXPECT_FALSE(list.items[3].clip.enabled);
    // The three masked images share a clip and draw as one batch; After differs from them in its
    // clip, and that alone starts the second.
    ASSERT_EQ(list.batches.size(), 2u) << "leaving the mask ends a batch";
    EXPECT_EQ(list.batches[0].clip, mask);

    auto& system = ui.rt.runtime().ui();
    EXPECT_EQ(system.RaycastTop({CX + 30, CY}), inside);
    EXPECT_EQ(system.RaycastTop({CX + 130, CY}), nullptr) << "the part of Inside beyond the mask";
    std::vector<engine::Graphic*> hits;
    // The point (830, 980) is inside Outside's own rect, x 810 to 870 and y 930 to 990, so only
    // the mask can keep it out. Raycast gathers a list of hits, so Outside would show up here even
    // if something lay above it.
    system.Raycast({CX + 290, CY + 20}, hits);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), outside), 0);
}

TEST(DrawList, ImagesSharingATextureDrawInOneBatch)
{
    UiTestScene ui;
    auto atlas = MakeTexture(256, 256);
    auto sprite = UiTestScene::MakeSprite(atlas, {0, 0, 32, 32});
    // Another part of the same atlas, with a border. The batch must depend on the texture, not on
    // the sprite or the image type.
    auto sliced = UiTestScene::MakeSprite(atlas, {32, 0, 32, 32}, {8, 8, 8, 8});
    std::vector<Image*> images;
    for (int i = 0; i < 60; ++i) {
        // Cells are 36 pixels wide on a 40-pixel grid, ten to a row, so none overlap.
        auto* image = ui.Add<Image>("Cell", {float(i % 10) * 40 - 200, float(i / 10) * 40 - 100}, {36, 36});
        image->sprite = i % 3 == 0 ? sliced : sprite;
        image->type = i % 3 == 0 ? ImageType::Sliced : (i % 3 == 1 ? ImageType::Simple : ImageType::Filled);
        image->fillAmount = 0.6f;
        images.push_back(image);
    }
    EXPECT_EQ(ui.Frame().batches.size(), 1u);

    // Cell 30 sits in the middle of the run, which splits it into cells 0 to 29, cell 30, and
    // cells 31 to 59.
    images[30]->sprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 32, 32});
    EXPECT_EQ(ui.Frame().batches.size(), 3u) << "another texture breaks the run";
    // Back to the atlas first, so that the next count of three comes from the grey cell alone.
    images[30]->sprite = sprite;
    images[40]->grey = true;
    EXPECT_EQ(ui.Frame().batches.size(), 3u) << "so does a grey image";
}

// Counts its mesh builds.
class CountingImage : public Image
{
public:
    int builds = 0;

protected:
    // The base still builds the mesh, so the image draws as a plain one would and only the count
    // is added.
    void PopulateMesh(engine::UiMesh& mesh, const Rect& rect) override
    {
        ++builds;
        Image::PopulateMesh(mesh, rect);
    }
};

TEST(DrawList, AnUnchangedScreenRebuildsNothing)
{
    UiTestScene ui;
    auto* image = ui.Add<CountingImage>("Bar", {0, 0}, {200, 40});
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    ui.Frame();
    auto& system = ui.rt.runtime().ui();
    // Two counters are watched: the system's total, and the image's own, which must be exactly 1
    // after the first frame.
    const auto rebuilds = system.rebuildCount();
    ASSERT_EQ(image->builds, 1);

    ui.rt.Step(3);
    image->color = {1, 0, 0, 0.5f};
    image->fillAmount = 1.5f; // clamps to what was built
    ui.Frame();
    EXPECT_EQ(system.rebuildCount(), rebuilds);
    EXPECT_EQ(image->builds, 1) << "colour is applied when drawn; the mesh is kept";

    // The changes run in order on one image and add up, so each starts from what the earlier ones
    // left. By the time fillClockwise changes, the image is a half-filled Radial90. Reordering or
    // inserting a row can turn a later one into a change that leaves the mesh as it was.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"fillAmount", [&] { image->fillAmount = 0.5f; }},
        {"fillOrigin", [&] { image->fillOrigin = 1; }},
        {"fillMethod", [&] { image->fillMethod = FillMethod::Radial90; }},
        {"fillClockwise", [&] { image->fillClockwise = false; }},
        {"type", [&] { image->type = ImageType::Simple; }},
        {"preserveAspect", [&] { image->preserveAspect = true; }},
        {"sprite",
         [&] {
             image->sprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 16, 32});
         }},
        {"overrideSprite",
         [&] {
             image->overrideSprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 8, 8});
         }},
    };
    for (const auto& [field, change] : changes) {
        const int before = image->builds;
        change();
        ui.Frame();
        EXPECT_EQ(image->builds, before + 1) << field;
        // A second frame without a change shows that the rebuild cleared its own request;
        // otherwise the mesh would be built on each frame.
        ui.Frame();
        EXPECT_EQ(image->builds, before + 1) << field << ": once";
    }
}

// Counts the layout inputs it is asked for.
class MeasuredImage : public Image
{
public:
    int measures = 0;
    // Replaces the base version instead of calling it, so this image only counts and does no
    // measuring of its own.
    void CalculateLayoutInput() override { ++measures; }
};

// The parts of a frame that two scenes are compared by: draw order, the x of the vertices, and
// what a tap on the panel's centre would hit.
struct Shown
{
    std::vector<std::string> order;
    std::vector<float> xs;
    std::string top;
};

// Runs a frame before the raycast, so the hit test sees the same layout as the vertices. The name
// stays empty when nothing is hit.
Shown ShownOf(UiTestScene& ui)
{
    Shown shown;
    const DrawList& list = ui.Frame();
    shown.order = DrawOrder(list);
    for (const auto& v : list.vertices)
        shown.xs.push_back(v.position.x);
    if (const engine::Graphic* g = ui.rt.runtime().ui().RaycastTop({CX + 200, CY}))
        shown.top = g->gameObject().name;
    return shown;
}

TEST(DrawList, AHiddenPanelIsNotLaidOutAndShowsAgainAsIfNeverHidden)
{
    // The same screen twice: one panel shown from the start, the other hidden, moved, then shown.
    auto build = [](UiTestScene& ui) {
        auto* panel = ui.Add<Image>("Panel", {200, 0}, {300, 300});
        auto* group = panel->gameObject().AddComponent<CanvasGroup>();
        auto* icon = ui.Add<MeasuredImage>("Icon", {20, 0}, {50, 50}, &panel->gameObject());
        auto* nested = ui.Add<Image>("Nested", {0, 0}, {40, 40}, &panel->gameObject());
        auto* canvas = nested->gameObject().AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 3;
        return std::tuple{panel, group, icon};
    };
    UiTestScene shown;
    auto [shownPanel, shownGroup, shownIcon] = build(shown);
    // Resized before its first frame, so this scene never shows the 300-pixel panel and gives the
    // result the hidden one must reach.
    shownPanel->rectTransform().sizeDelta = {320, 320};
    const Shown expected = ShownOf(shown);
    ASSERT_EQ(expected.order, (std::vector<std::string>{"Panel", "Icon", "Nested"}));

    UiTestScene hidden;
    auto [panel, group, icon] = build(hidden);
    group->alpha = 0;
    // Both settings are needed for the panel to be skipped: one stops it showing, the other stops
    // it taking taps.
    group->blocksRaycasts = false;
    hidden.Frame();
    const int measures = icon->measures;
    // A change that would normally call for a new layout. It must wait while the panel is hidden,
    // and not be lost.
    panel->rectTransform().sizeDelta = {320, 320};
    hidden.Frame();
    EXPECT_EQ(icon->measures, measures) << "a panel that shows nothing and takes no taps is left out";
    // Nested has its own sorting canvas but still belongs to the hidden panel, so it must vanish
    // too.
    EXPECT_TRUE(hidden.Frame().items.empty());
    EXPECT_EQ(hidden.rt.runtime().ui().RaycastTop({CX + 200, CY}), nullptr);

    group->alpha = 1;
    group->blocksRaycasts = true;
    // One frame after showing must be enough to catch up with the resize made while hidden; the x
    // values are compared exactly.
    const Shown again = ShownOf(hidden);
    EXPECT_EQ(again.order, expected.order);
    EXPECT_EQ(again.xs, expected.xs);
    EXPECT_EQ(again.top, expected.top);
    EXPECT_GT(icon->measures, measures);
}

TEST(DrawList, AHiddenChildOfALayoutGroupIsStillMeasured)
{
    UiTestScene ui;
    auto* row = ui.Add<Image>("Row", {0, 0}, {600, 100});
    row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    auto* cell = ui.Add<MeasuredImage>("Cell", {0, 0}, {50, 50}, &row->gameObject());
    auto* group = cell->gameObject().AddComponent<CanvasGroup>();
    // Hidden just as the panel in the test above, but here the parent's layout depends on the
    // cell.
    group->alpha = 0;
    group->blocksRaycasts = false;
    ui.Frame();
    const int measures = cell->measures;
    // Nothing changes between the two frames, and the count must still rise.
    ui.Frame();
    EXPECT_GT(cell->measures, measures) << "the row sizes its cells by what they ask for, shown or not";
}

TEST(DrawList, NonDrawingGraphicCatchesTapsAndDrawsNothing)
{
    UiTestScene ui;
    ui.Add<Image>("Behind", {0, 0}, {100, 100});
    // Covers the whole 1080 x 1920 screen and is added after Behind, so it lies on top for taps
    // while the draw order does not mention it.
    auto* blocker = ui.Add<engine::NonDrawingGraphic>("Blocker", {0, 0}, {1080, 1920});
    const DrawList& list = ui.Frame();
    EXPECT_EQ(DrawOrder(list), (std::vector<std::string>{"Behind"}));
    EXPECT_EQ(ui.rt.runtime().ui().RaycastTop({CX, CY}), blocker);
}

TEST(DrawList, RawImageDrawsItsTexturePart)
{
    UiTestScene ui;
    auto* raw = ui.Add<engine::RawImage>("Render", {0, 0}, {100, 100});
    raw->texture = MakeTexture();
    // Starts at a quarter of the width and takes half of it, so u runs from 0.25 to 0.25 + 0.5 =
    // 0.75.
    raw->uvRect = {0.25f, 0, 0.5f, 1};
    const DrawList& list = ui.Frame();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, raw->texture.get());
    EXPECT_FLOAT_EQ(list.vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.75f);
}

TEST(ImageLayout, PrefersAndSetsTheSpritesOwnSize)
{
    UiTestScene ui;
    auto* image = ui.Add<Image>("Icon", {0, 0}, {10, 10});
    // Without a sprite there is no size to prefer, whatever the rect is.
    EXPECT_EQ(image->layoutSizes().preferredWidth, 0);
    image->sprite = UiTestScene::MakeSprite(MakeTexture(), {0, 0, 64, 32});
    // Two pixels per unit halve the sprite's 64 x 32 to 32 x 16, the size that SetNativeSize then
    // writes over the 10 x 10 rect.
    image->sprite->pixelsPerUnit = 2;
    EXPECT_EQ(image->layoutSizes().preferredWidth, 32);
    EXPECT_EQ(image->layoutSizes().preferredHeight, 16);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta, (Vector2{32, 16}));
}

} // namespace
