// Anchor and pivot presets set on a rect and read back, and the rect layouts a designer records
// and puts back.

#include "tests/engine/ui/UiTestKit.h"
#include "ui/widgets/RectTransformSetting.h"
#include "ui/widgets/UITools.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using engine::Vector2;

TEST(RectTransformExtensions, EveryAnchorPresetReadsBackAsItself)
{
    struct Row
    {
        AnchorPresets preset;
        Vector2 min, max;
    };
    const Row rows[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        // Leaves the anchors as they were (here a full stretch) and is never read back.
        {AnchorPresets::BottomStretch, {0, 0}, {1, 1}},
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    // Ties the table to the enum's name list, so a preset added there without a row here fails the
    // test instead of going unchecked.
    ASSERT_EQ(std::size(rows), std::size(engine::EnumNames<AnchorPresets>::values));
    for (const Row& row : rows) {
        SCOPED_TRACE(engine::EnumName(row.preset));
        // A new runtime and rect for each row, so that no row can pass on anchors left behind by
        // the row before it.
        engine::testing::TestRuntime rt;
        engine::RectTransform& rect = uitest::MakeRect("Rect", *uitest::MakeCanvas(rt, 1080, 1920));
        // The full stretch is a known start that differs from the result of nearly every preset,
        // so a preset that wrote nothing would be noticed. BottomStretch is expected to keep
        // exactly these values, and StretchAll ends on them too.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        // The offsets differ in size and sign, so swapped or dropped coordinates would show in the
        // anchored position.
        UITools::SetAnchor(rect, row.preset, 12, -7);
        uitest::ExpectNear(rect.anchorMin, row.min, "min");
        uitest::ExpectNear(rect.anchorMax, row.max, "max");
        uitest::ExpectNear(rect.anchoredPosition(), {12, -7}, "anchored position");
        // Reading back looks at the anchors alone. BottomStretch leaves them at (0, 0) to (1, 1),
        // which is also what StretchAll sets, so the two cannot be told apart and StretchAll is
        // the answer.
        const AnchorPresets read = row.preset == AnchorPresets::BottomStretch ? AnchorPresets::StretchAll : row.preset;
        EXPECT_EQ(UITools::GetAnchorPresets(rect), read);
    }
}

TEST(RectTransformExtensions, AnchorsOfNoPresetReadAsMiddleCenter)
{
    engine::testing::TestRuntime rt;
    engine::RectTransform& rect = uitest::MakeRect("Rect", *uitest::MakeCanvas(rt, 1080, 1920));
    // A point at 0.2 lies on none of the 0, 0.5 and 1 positions that the presets use. MiddleCenter
    // is therefore also the fallback answer, and a caller cannot take it as proof that the anchors
    // really are centred.
    rect.anchorMin = rect.anchorMax = {0.2f, 0.2f};
    EXPECT_EQ(UITools::GetAnchorPresets(rect), AnchorPresets::MiddleCenter);
    rect.pivot = {0.3f, 0.9f};
    EXPECT_EQ(UITools::GetPivotPresets(rect), PivotPresets::MiddleCenter);
}

TEST(RectTransformExtensions, EveryPivotPresetReadsBackAsItself)
{
    struct Row
    {
        PivotPresets preset;
        Vector2 pivot;
    };
    const Row rows[] = {
        {PivotPresets::TopLeft, {0, 1}},
        {PivotPresets::TopCenter, {0.5f, 1}},
        {PivotPresets::TopRight, {1, 1}},
        {PivotPresets::MiddleLeft, {0, 0.5f}},
        {PivotPresets::MiddleCenter, {0.5f, 0.5f}},
        {PivotPresets::MiddleRight, {1, 0.5f}},
        {PivotPresets::BottomLeft, {0, 0}},
        {PivotPresets::BottomCenter, {0.5f, 0}},
        {PivotPresets::BottomRight, {1, 0}},
    };
    ASSERT_EQ(std::size(rows), std::size(engine::EnumNames<PivotPresets>::values));
    // One rect serves all the rows here, because each preset writes both pivot coordinates and no
    // two neighbouring rows share a pivot.
    engine::testing::TestRuntime rt;
    engine::RectTransform& rect = uitest::MakeRect("Rect", *uitest::MakeCanvas(rt, 1080, 1920));
    for (const Row& row : rows) {
        SCOPED_TRACE(engine::EnumName(row.preset));
        UITools::SetPivot(rect, row.preset);
        uitest::ExpectNear(rect.pivot, row.pivot, "pivot");
        EXPECT_EQ(UITools::GetPivotPresets(rect), row.preset);
    }
}

TEST(RectTransformSetting, ARecordedLayoutIsPutBack)
{
    engine::testing::TestRuntime rt;
    engine::RectTransform& rect = uitest::MakeRect("Panel", *uitest::MakeCanvas(rt, 1080, 1920), {300, 200});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The fractions are deliberate: a layout stored in whole units would come back a little off,
    // and the exact comparison of localPosition below would fail.
    rect.SetAnchoredPosition({10.7f, -3.9f});
    rect.transform().SetLocalEulerAngles({0, 0, 30});
    rect.transform().localScale = {2, 2, 1};
    auto* setting = rect.gameObject().AddComponent<RectTransformSetting>();
    setting->RecordRectTransformData();
    // The second record of the same layout shows that records are appended, not replaced, and that
    // each is named by its place in the list: Setting0, then Setting1.
    setting->RecordRectTransformData();
    ASSERT_EQ(setting->RectTransformDatas.size(), 2u);
    EXPECT_EQ(setting->RectTransformDatas[0].DataDes, "Setting0");
    EXPECT_EQ(setting->RectTransformDatas[1].DataDes, "Setting1");
    EXPECT_EQ(setting->RectTransformDatas[0].AnchorPresets, AnchorPresets::StretchAll);
    // Taken before the rect is disturbed, since it is the only copy the test has of the position
    // to be restored.
    const engine::Vector3 recorded = rect.transform().localPosition;

    // Changes the anchors, position, size, rotation and scale, so that a property which
    // LoadtSettingData failed to restore would keep the wrong value and be caught below.
    UITools::SetAnchor(rect, AnchorPresets::TopLeft, 500, 500);
    rect.sizeDelta = {1, 1};
    rect.transform().SetLocalEulerAngles({0, 0, 0});
    rect.transform().localScale = {1, 1, 1};
    setting->LoadtSettingData(0);
    uitest::ExpectNear(rect.anchorMin, {0, 0}, "anchor min");
    uitest::ExpectNear(rect.anchorMax, {1, 1}, "anchor max");
    uitest::ExpectNear(rect.sizeDelta, {300, 200}, "size");
    EXPECT_EQ(rect.transform().localPosition, recorded) << "the exact position, not the whole units of the anchoring";
    uitest::ExpectNear(rect.anchoredPosition(), {10.7f, -3.9f}, "anchored position");
    EXPECT_NEAR(rect.transform().localEulerAngles().z, 30.0f, 1e-3);
    EXPECT_EQ(rect.transform().localScale, (engine::Vector3{2, 2, 1}));

    // Two records make 0 and 1 the valid indexes. 2 is the first one past the end and -1 the first
    // one below the start, and neither call may throw or touch the rect.
    setting->LoadtSettingData(2);
    setting->LoadtSettingData(-1);
    uitest::ExpectNear(rect.sizeDelta, {300, 200}, "an index outside the records changes nothing");
    setting->ClearAllRectTransformData();
    EXPECT_TRUE(setting->RectTransformDatas.empty());
}

TEST(RectTransformSetting, AnObjectWithoutARectRecordsNothing)
{
    engine::testing::TestRuntime rt;
    // Created without a RectTransform, so recording has nothing to read: it logs an error and must
    // not append a half-filled record.
    auto* setting = engine::SceneObject::Create("Plain")->AddComponent<RectTransformSetting>();
    setting->RecordRectTransformData();
    EXPECT_TRUE(setting->RectTransformDatas.empty());
    EXPECT_TRUE(rt.log().Contains("不存在RectTransform组件！", engine::LogLevel::Error));
}
