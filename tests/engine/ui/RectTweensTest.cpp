/*
 * Runs tweens and an animation clip against rects on a 1080 x 1920 canvas and checks both the
 * stored values and the box drawn on screen. The tests build their rects alike through one helper,
 * so any expected box can be worked out from the same starting place. Time moves only when a test
 * steps the runtime, mostly in quarter-second frames, so tweens are started first, frames run next
 * and values are read last. The final test needs no canvas: it looks up animatable properties by
 * name and reads one from an object that has no rect.
 */
#include "engine/ui/RectTweens.h"
#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;
using uitest::BoxOf;
using uitest::ExpectBox;
using uitest::ExpectNear;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// A quarter is exact in binary, so four frames add up to one second with no rounding left over.
TestRuntimeOptions QuarterFrames()
{
    TestRuntimeOptions o;
    o.frameTime = 0.25;
    return o;
}

// A 100 x 50 rect anchored at the canvas's top-left corner (pivot too), at (20, -30).
RectTransform& Corner(Canvas& canvas, const std::string& name)
{
    RectTransform& r = MakeRect(name, canvas, {100, 50});
    // With anchors and pivot all at the top left, the anchored position is the offset between the
    // two top-left corners. On a canvas 1920 tall, (20, -30) puts the rect's top at 1890 and its
    // bottom at 1840.
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.SetAnchoredPosition({20, -30});
    return r;
}

} // namespace

TEST(RectTweens, ShortcutsReachTheirEndValuesAndLeaveTheOtherAxis)
{
    TestRuntime rt(QuarterFrames());
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    RectTransform& both = Corner(*canvas, "Both");
    RectTransform& deep = Corner(*canvas, "Deep");
    RectTransform& alongX = Corner(*canvas, "X");
    RectTransform& alongY = Corner(*canvas, "Y");
    RectTransform& grow = Corner(*canvas, "Grow");
    RectTransform& localX = Corner(*canvas, "LocalX");
    RectTransform& localY = Corner(*canvas, "LocalY");
    rt.Step();
    // Taken from one rect but compared with another further down, which works because both were
    // built with the same numbers.
    const Vector3 localStart = localX.transform().localPosition;

    TweenAnchoredPosition(both, {200, -300}, 1.0f);
    TweenAnchoredPosition3D(deep, {5, 6, 7}, 1.0f);
    TweenAnchoredPositionX(alongX, 80, 1.0f);
    TweenAnchoredPositionY(alongY, -90, 1.0f);
    TweenSizeDelta(grow, {300, 10}, 1.0f);
    TweenLocalMoveX(localX.transform(), 1.0f, 1.0f);
    TweenLocalMoveY(localY.transform(), 2.0f, 1.0f);
    // The vertical move of the same rect runs beside its horizontal one.
    TweenLocalMoveY(localX.transform(), -4.0f, 1.0f);
    // Six frames of a quarter second, well past the one-second tweens, so what is read next are
    // resting values.
    rt.RunFor(1.5);

    ExpectNear(both.anchoredPosition(), {200, -300}, "anchored position");
    ExpectNear(deep.anchoredPosition(), {5, 6}, "anchored position 3D");
    // The third component has no place in the anchored position; it ends up in the local z.
    EXPECT_FLOAT_EQ(deep.transform().localPosition.z, 7.0f);
    ExpectNear(alongX.anchoredPosition(), {80, -30}, "x alone");
    ExpectNear(alongY.anchoredPosition(), {20, -90}, "y alone");
    EXPECT_EQ(grow.sizeDelta, (Vector2{300, 10}));
    // Two tweens on one transform must each write only their own axis, or the later one would undo
    // the other.
    ExpectNear({localX.transform().localPosition.x, localX.transform().localPosition.y}, {1, -4}, "local x and y");
    EXPECT_FLOAT_EQ(localY.transform().localPosition.x, localStart.x);
    EXPECT_FLOAT_EQ(localY.transform().localPosition.y, 2.0f);
    // Moved rects are drawn where they now are: the top-left corner at (200, 1920 - 300).
    ExpectBox(BoxOf(both), {200, 1570, 100, 50}, "tweened rect on screen");
    // The pivot holds the top-left corner at (20, 1890) while the size changes, so a height of 10
    // puts the bottom at 1880.
    ExpectBox(BoxOf(grow), {20, 1880, 300, 10}, "grown rect on screen");
}

TEST(RectTweens, DieWithTheirRect)
{
    TestRuntime rt(QuarterFrames());
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    RectTransform& rect = Corner(*canvas, "Doomed");
    Tween move = TweenAnchoredPosition(rect, {500, 500}, 1.0f);
    Tween size = TweenSizeDelta(rect, {1, 1}, 1.0f);
    // Half a second into one-second tweens, so both are still running when their rect is
    // destroyed.
    rt.Step(2);
    Destroy(&rect.gameObject());
    rt.Step(4);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(size.IsActive());
}

// A panel's "in" clip slides it along x by its anchored position, whatever its anchors make of the
// local position, and leaves y alone.
TEST(RectTweens, ClipAnimatesTheAnchoredPositionX)
{
    TestRuntime rt(QuarterFrames());
    Canvas* canvas = MakeCanvas(rt, 1080, 1920);
    RectTransform& panel = Corner(*canvas, "Panel");
    auto clip = std::make_shared<AnimationClip>("Panel_In", 1.0f);
    // The last key equals the x the panel already has, so the panel finishes where it began, and
    // only the way there shows that the clip was at work.
    clip->AddCurve("", "RectTransform.anchoredPosition.x", AnimationCurve{{0.0f, -100.0f}, {1.0f, 20.0f}});
    auto* anim = panel.gameObject().AddComponent<Animation>();
    anim->AddClip(clip);
    rt.Step();
    ASSERT_TRUE(anim->Play("Panel_In"));
    rt.Step();
    // The panel rested at 20 before playing, so a smaller x means the clip has moved it.
    EXPECT_LT(panel.anchoredPosition().x, 20.0f);
    ASSERT_TRUE(rt.RunUntil([&] { return !anim->isPlaying(); }, 20));
    rt.Step();
    ExpectNear(panel.anchoredPosition(), {20, -30}, "anchored position at the end");
    // The bottom edge is 1920 - 30 - 50 = 1840.
    ExpectBox(BoxOf(panel), {20, 1840, 100, 50}, "on screen at the end");
}

TEST(RectTweens, ClipPropertiesOfARectAreUnboundOnAnObjectWithout)
{
    EXPECT_TRUE(AnimatedProperties::Find("RectTransform.sizeDelta.y").property);
    EXPECT_TRUE(AnimatedProperties::Find("RectTransform.pivot.x").property);
    // An anchored position has x and y only, so asking for its z finds no property.
    EXPECT_FALSE(AnimatedProperties::Find("RectTransform.anchoredPosition.z").property);
    TestRuntime rt;
    SceneObject* plain = SceneObject::Create("Plain");
    float values[AnimatedProperties::MAX_COMPONENTS] = {};
    // The property itself exists; it is the read that reports false, because this object has no
    // RectTransform to read from.
    EXPECT_FALSE(AnimatedProperties::Find("RectTransform.anchoredPosition.x").property->read(*plain, values));
}
