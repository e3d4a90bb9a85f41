/*
 * Checks where rectangles end up on screen and how the values that place them read back. Most
 * tests place rectangles under a canvas, change anchors, offsets, parent size or local position,
 * and compare the resulting boxes with ones worked out by hand. Two coordinate systems are in
 * play: canvas units, in which rectangles are described, and screen pixels, in which corners are
 * read, with the canvas scale between them. Some checks read straight after a change and others
 * after a step, since both have to agree. The last test covers the lookups that walk up the tree
 * for a canvas, a parent rectangle or a group.
 */
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestKit.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;
using uitest::Box;
using uitest::BoxOf;
using uitest::ExpectBox;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// The five values that place a rectangle, kept apart from any live object so that one table row
// can be applied afresh on each screen.
struct RectSetup
{
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;

    void ApplyTo(RectTransform& r) const
    {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.sizeDelta = sizeDelta;
        // Set last, when the anchors, pivot and size that the position relates to are already in
        // place.
        r.SetAnchoredPosition(anchoredPosition);
    }
};

// Panels the nested rows sit in: inset 50 left and right and 100 top and bottom, centred; and a
// 400 x 300 panel at (30, -40) from the top-left corner.
const RectSetup INSET_PANEL{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}};
const RectSetup CORNER_PANEL{{0, 1}, {0, 1}, {0, 1}, {400, 300}, {30, -40}};

struct ScreenCase
{
    int width, height;
    float match;
};

// The scaler's scale written as a product of powers: width ratio^(1 - match) * height ratio^match.
float ExpectedScale(const ScreenCase& s)
{
    // At match 0 the height factor is raised to the power 0 and becomes 1, leaving the width ratio
    // alone; at match 1 it is the other way round.
    return std::pow(float(s.width) / 1080.0f, 1.0f - s.match) * std::pow(float(s.height) / 1920.0f, s.match);
}

// The first two sizes have equal width and height ratios, 0.5 and 1, so the match value must make
// no difference there. At 1536 x 2048 the ratios differ, 1.4222 against 1.0667, and the match
// decides the scale.
const ScreenCase SCREENS[] = {{540, 960, 0.0f},   {540, 960, 0.5f},   {540, 960, 1.0f},
                              {1080, 1920, 0.0f}, {1080, 1920, 0.5f}, {1080, 1920, 1.0f},
                              {1536, 2048, 0.0f}, {1536, 2048, 0.5f}, {1536, 2048, 1.0f}};

} // namespace

// The scaler is used on its own here, without a canvas or a runtime, so a failure points at the
// formula and not at the layout.
TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace)
{
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    for (const ScreenCase& s : SCREENS) {
        scaler.matchWidthOrHeight = s.match;
        EXPECT_NEAR(scaler.ScaleFor({float(s.width), float(s.height)}), ExpectedScale(s), 1e-5f)
            << s.width << "x" << s.height << " match " << s.match;
    }
    // Spot values: half size is 0.5 whatever the match; 1536 x 2048 halfway is sqrt(1.4222 * 1.0667).
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor({1536, 2048}), 1.23168f, 1e-4f);
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(scaler.ScaleFor({1536, 2048}), 1.42222f, 1e-4f);
}

// Every row is placed on every screen; the expected box is worked out by hand from the canvas size
// W x H in canvas units and measured from the canvas's lower-left corner, which is screen (0, 0).
TEST(RectTransform, RectAndWorldCornersFollowAnchorsPivotsAndNestingOnEveryScreen)
{
    struct Row
    {
        const char* name;
        // Empty means that the rectangle sits directly on the canvas; otherwise a panel with this
        // setup is put in between.
        std::optional<RectSetup> parent;
        RectSetup rect;
        std::function<Box(float W, float H)> expected;
    } rows[] = {
        {"centre anchors and pivot",
         {},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
         [](float W, float H) {
             return Box{W / 2 - 100, H / 2 - 50, 200, 100};
         }},
        {"centre anchors, lower-left pivot, moved",
         {},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {10, 20}},
         [](float W, float H) {
             return Box{W / 2 + 10, H / 2 + 20, 200, 100};
         }},
        {"top-left anchor and pivot",
         {},
         {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}},
         [](float, float H) {
             // The pivot, here the top-left corner, lies 30 below the canvas top, so the bottom is
             // H - 30 - 100 = H - 130.
             return Box{20, H - 130, 200, 100};
         }},
        {"bottom-right anchor, centre pivot",
         {},
         {{1, 0}, {1, 0}, {0.5f, 0.5f}, {200, 100}, {-120, 60}},
         [](float W, float) {
             // The centre lies at (W - 120, 60); taking off half of 200 x 100 gives the lower-left
             // corner (W - 220, 10).
             return Box{W - 220, 10, 200, 100};
         }},
        {"stretched with insets",
         {},
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}},
         [](float W, float H) {
             // With stretched anchors the size is relative: -40 makes the rectangle 40 narrower
             // than its parent, and the centred pivot splits that into 20 on each side.
             return Box{20, 30, W - 40, H - 60};
         }},
        {"stretched, lower-left pivot, moved",
         {},
         {{0, 0}, {1, 1}, {0, 0}, {-40, -60}, {10, 10}},
         [](float W, float H) {
             // The same size as in the row before, but the pivot is the lower-left corner, so the
             // missing 40 and 60 are all on the right and at the top, before the move by 10.
             return Box{10, 10, W - 40, H - 60};
         }},
        {"stretched along the top",
         {},
         {{0, 1}, {1, 1}, {0.5f, 1}, {-20, 150}, {0, -10}},
         [](float W, float H) {
             // The two axes behave differently: the width is the parent's less 20, while the
             // height is a plain 150 because both anchors share y = 1. The top lies 10 below the
             // canvas top, which puts the bottom at H - 160.
             return Box{10, H - 160, W - 20, 150};
         }},
        {"stretched down the left side",
         {},
         {{0, 0}, {0, 1}, {0, 0.5f}, {120, -100}, {5, 0}},
         [](float, float H) {
             return Box{5, 50, 120, H - 100};
         }},
        {"anchors a quarter in",
         {},
         {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         [](float W, float H) {
             return Box{W / 4, H / 4, W / 2, H / 2};
         }},
        {"top-right of an inset panel",
         INSET_PANEL,
         {{1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}},
         [](float W, float H) {
             // The panel's top-right corner is at (W - 50, H - 100). Going 10 in from it and then
             // taking off 80 x 40 gives W - 140 and H - 150.
             return Box{W - 140, H - 150, 80, 40};
         }},
        {"stretched in a corner panel, lower-right pivot",
         CORNER_PANEL,
         {{0, 0}, {1, 1}, {1, 0}, {-20, -20}, {0, 0}},
         [](float, float H) {
             // The panel spans 30..430 across and H - 340..H - 40 upwards. The pivot sits on its
             // lower-right corner, so the 380 wide rectangle starts at 430 - 380 = 50.
             return Box{50, H - 340, 380, 280};
         }},
        {"centre of a corner panel",
         CORNER_PANEL,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {15, 5}},
         [](float, float H) {
             return Box{30 + 200 + 15 - 50, H - 40 - 150 + 5 - 25, 100, 50};
         }},
    };
    for (const ScreenCase& s : SCREENS) {
        TestRuntime rt;
        Canvas* canvas = MakeCanvas(rt, s.width, s.height, s.match);
        const float scale = ExpectedScale(s);
        // The canvas size in units is the screen size divided by the scale: 1536 x 2048 at match 1
        // has scale 1.0667 and gives 1440 x 1920.
        const float W = float(s.width) / scale, H = float(s.height) / scale;
        // Filled in table order, so index i below refers to the same row in both.
        std::vector<RectTransform*> rects;
        for (const Row& r : rows) {
            Component* parent = canvas;
            if (r.parent) {
                RectTransform& panel = MakeRect("Panel", *canvas);
                r.parent->ApplyTo(panel);
                parent = &panel;
            }
            RectTransform& rect = MakeRect(r.name, *parent);
            r.rect.ApplyTo(rect);
            rects.push_back(&rect);
        }
        rt.Step();
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            const std::string what = std::string(r.name) + " on " + std::to_string(s.width) + "x" +
                                     std::to_string(s.height) + " match " + std::to_string(s.match);
            const Box units = r.expected(W, H);
            const Rect rect = rects[i]->rect();
            ExpectBox({rect.x, rect.y, rect.width, rect.height},
                      {-r.rect.pivot.x * units.width, -r.rect.pivot.y * units.height, units.width, units.height},
                      what + " rect()");
            ExpectBox(BoxOf(*rects[i]), {units.x * scale, units.y * scale, units.width * scale, units.height * scale},
                      what + " corners", 1e-2f);
            uitest::ExpectNear(rects[i]->anchoredPosition(), r.rect.anchoredPosition, what + " anchored position");
        }
    }
}

// The corner child hangs on the panel's top-right and the other one stretches with the panel.
// Growing the panel by 200 about its centre moves each edge by 100, so the corner child shifts by
// 100 both ways and the stretched one gains 200 in width and height.
TEST(RectTransform, ParentResizeKeepsAnchoredPositionsAndMovesCornersWithTheAnchors)
{
    TestRuntime rt;
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    RectTransform& panel = MakeRect("Panel", *canvas, {400, 300});
    RectTransform& corner = MakeRect("Corner", panel, {50, 50});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& fill = MakeRect("Fill", panel, {-20, -20});
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    rt.Step();
    // The panel spans 340..740 x 810..1110 on screen.
    ExpectBox(BoxOf(corner), {680, 1050, 50, 50}, "corner before");
    ExpectBox(BoxOf(fill), {350, 820, 380, 280}, "fill before");

    panel.sizeDelta = {600, 500}; // 240..840 x 710..1210
    // Read at once, before the UI phase has placed anything.
    ExpectBox(BoxOf(corner), {780, 1150, 50, 50}, "corner read straight after the resize");
    uitest::ExpectNear(corner.anchoredPosition(), {-10, -10}, "corner anchored position");
    rt.Step();
    ExpectBox(BoxOf(corner), {780, 1150, 50, 50}, "corner after a frame");
    ExpectBox(BoxOf(fill), {250, 720, 580, 480}, "fill after a frame");
    uitest::ExpectNear(corner.anchoredPosition(), {-10, -10}, "corner anchored position after a frame");
    // The local position runs from the panel's pivot at (540, 960) to the child's pivot at (830,
    // 1200), which is (290, 240). The anchored position stays -10, -10 because it is measured from
    // the anchors.
    EXPECT_FLOAT_EQ(corner.transform().localPosition.x, 290.0f);
    EXPECT_FLOAT_EQ(corner.transform().localPosition.y, 240.0f);
}

TEST(RectTransform, LocalPositionTweenMovesTheWorldCorners)
{
    TestRuntimeOptions options;
    // Quarter-second frames divide the one-second tween into four equal steps, so the halfway
    // point falls exactly on a frame.
    options.frameTime = 0.25;
    TestRuntime rt(options);
    Canvas* canvas = MakeCanvas(rt, 540, 960, 0.5f); // scale 0.5
    RectTransform& rect = MakeRect("Badge", *canvas, {200, 100});
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.SetAnchoredPosition({20, -30});
    rt.Step();
    ExpectBox(BoxOf(rect), {10, 895, 100, 50}, "before");

    Transform& t = rect.transform();
    // Read after the first step, once the rectangle has been placed; the target is relative to
    // this value.
    const Vector3 start = t.localPosition;
    Tween tween = TweenLocalPosition(t, start + Vector3{100, -50, 0}, 1.0f).SetEase(EaseType::Linear);
    rt.Step(2); // two of four quarters
    // Half of (100, -50) units is (50, -25), which at scale 0.5 is 25 pixels right and 12.5 down
    // from (10, 895).
    ExpectBox(BoxOf(rect), {35, 882.5f, 100, 50}, "halfway");
    rt.Step(2);
    EXPECT_FALSE(tween.IsActive());
    ExpectBox(BoxOf(rect), {60, 870, 100, 50}, "at the end");
    // Moving the local position has to carry the anchored position along: (20, -30) plus (100,
    // -50).
    uitest::ExpectNear(rect.anchoredPosition(), {120, -80}, "anchored position at the end");
}

TEST(RectTransform, OffsetsRoundTripAndPlaceTheCornersFromTheAnchors)
{
    struct Row
    {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot;
    } rows[] = {
        {"point anchors, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"stretched, off-centre pivot", {0.2f, 0.1f}, {0.6f, 0.5f}, {0.3f, 0.8f}},
        {"top-left, top-left pivot", {0, 1}, {0, 1}, {0, 1}},
    };
    TestRuntime rt;
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    rt.Step();
    for (const Row& r : rows) {
        RectTransform& rect = MakeRect(r.name, *canvas, {77, 33});
        rect.anchorMin = r.anchorMin;
        rect.anchorMax = r.anchorMax;
        rect.pivot = r.pivot;
        rect.SetAnchoredPosition({5, -7});
        // Kept before the other offset is set, since setting one must leave the other alone. For
        // the centred point anchors it is 5 + 38.5 = 43.5 across, the rectangle's right edge as
        // seen from the anchor.
        const Vector2 max = rect.offsetMax();
        rect.SetOffsetMin({10, 20});
        uitest::ExpectNear(rect.offsetMin(), {10, 20}, std::string(r.name) + " offsetMin");
        uitest::ExpectNear(rect.offsetMax(), max, std::string(r.name) + " offsetMax kept");
        rect.SetOffsetMax({-30, -40});
        uitest::ExpectNear(rect.offsetMax(), {-30, -40}, std::string(r.name) + " offsetMax");
        uitest::ExpectNear(rect.offsetMin(), {10, 20}, std::string(r.name) + " offsetMin kept");
        // The corners sit at the anchor corners plus the offsets (scale 1, canvas corner at 0, 0).
        const float x0 = 1080 * r.anchorMin.x + 10, y0 = 1920 * r.anchorMin.y + 20;
        const float x1 = 1080 * r.anchorMax.x - 30, y1 = 1920 * r.anchorMax.y - 40;
        ExpectBox(BoxOf(rect), {x0, y0, x1 - x0, y1 - y0}, r.name);
    }
}

TEST(RectTransform, InsetAndSizeFromEachParentEdge)
{
    struct Row
    {
        RectEdge edge;
        // With an inset of 15 and a size of 120, Left starts at 340 + 15 = 355, while Right counts
        // back from its edge: 740 - 15 - 120 = 605. Top and Bottom do the same with the height,
        // giving 975 and 825.
        Box expected; // the panel spans 340..740 x 810..1110
    } rows[] = {
        {RectEdge::Left, {355, 918, 120, 60}},
        {RectEdge::Right, {605, 918, 120, 60}},
        {RectEdge::Top, {525, 975, 50, 120}},
        {RectEdge::Bottom, {525, 825, 50, 120}},
    };
    TestRuntime rt;
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    RectTransform& panel = MakeRect("Panel", *canvas, {400, 300});
    rt.Step();
    for (const Row& r : rows) {
        const std::string name = "edge " + std::to_string(int(r.edge));
        RectTransform& rect = MakeRect(name, panel, {50, 60});
        // An off-centre pivot shows whether the inset is measured to the edge and not to the
        // pivot. On the axis left alone the pivot stays at the panel's centre: 540 - 0.3 * 50 =
        // 525, and 960 - 0.7 * 60 = 918.
        rect.pivot = {0.3f, 0.7f}; // the untouched axis: 525..575 x 918..978
        rect.SetInsetAndSizeFromParentEdge(r.edge, 15, 120);
        ExpectBox(BoxOf(rect), r.expected, name);
        rt.Step();
        ExpectBox(BoxOf(rect), r.expected, name + " after a frame");
    }
}

// The lookups up the tree are kept between frames: each must follow the tree when it changes.
TEST(UiTreeLookups, FollowReparentingAndComponentsAddedOrDestroyedAbove)
{
    // The runtime is never stepped in this test, so each lookup has to be right immediately after
    // the change above it.
    TestRuntime rt;
    SceneObject* first = SceneObject::Create("First");
    Canvas* firstCanvas = first->AddComponent<Canvas>();
    SceneObject* second = SceneObject::Create("Second");
    Canvas* secondCanvas = second->AddComponent<Canvas>();
    SceneObject* holder = SceneObject::Create("Holder", &first->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", &holder->transform());
    Image* image = leaf->AddComponent<Image>();
    auto* button = leaf->AddComponent<Button>();
    RectTransform& leafRect = RectTransform::Of(*leaf);

    EXPECT_EQ(image->canvas(), firstCanvas);
    // The holder has no rectangle yet, so there is no parent to find. This also asks once before
    // the holder changes, so that a kept answer would be out of date afterwards.
    EXPECT_EQ(leafRect.parentRect(), nullptr);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(secondCanvas->isRootCanvas());

    // Both components go on the object between the canvas and the leaf; the leaf itself is not
    // touched, yet its parent rectangle and its button's state must change.
    RectTransform* holderRect = holder->AddComponent<RectTransform>();
    CanvasGroup* group = holder->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(leafRect.parentRect(), holderRect);
    EXPECT_FALSE(button->IsInteractable());

    // The holder moves and the leaf comes with it. A canvas added to the holder is then nearer
    // than the one above, so the image must switch to it while the root stays the second canvas.
    holder->transform().SetParent(&second->transform());
    EXPECT_EQ(image->canvas(), secondCanvas);
    Canvas* inner = holder->AddComponent<Canvas>();
    EXPECT_EQ(image->canvas(), inner);
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), secondCanvas);

    // The change is two levels above the inner canvas: the second canvas stops being a root and
    // the inner one must now find the first.
    second->transform().SetParent(&first->transform());
    EXPECT_FALSE(secondCanvas->isRootCanvas());
    EXPECT_EQ(inner->rootCanvas(), firstCanvas);

    // With the group gone nothing blocks the button any more, and with the holder's rectangle gone
    // the leaf is back to having no parent rectangle.
    Destroy(group);
    Destroy(holderRect);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(leafRect.parentRect(), nullptr);
}
