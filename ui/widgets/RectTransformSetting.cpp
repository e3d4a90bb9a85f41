/*
 * Keeps a list of recorded layouts on a component and writes a chosen one back to the rect
 * transform of the same object. Recording appends to the list, loading checks the index and passes
 * the record on to be applied, and the archive carries the whole list.
 */
#include "ui/widgets/RectTransformSetting.h"

#include "ui/widgets/UITools.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <string>

ENGINE_REGISTER_COMPONENT(RectTransformSetting);

void RectTransformSetting::Fields(engine::Archive& a)
{
    a("RectTransformDatas", RectTransformDatas);
}

void RectTransformSetting::RecordRectTransformData()
{
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("不存在RectTransform组件！");
        return;
    }
    // The name takes the count before the append: with two records held, the new one is
    // "Setting2". Clearing the list starts again at 0.
    RectTransformDatas.emplace_back(*rect, "Setting" + std::to_string(RectTransformDatas.size()));
}

void RectTransformSetting::LoadtSettingData(int index)
{
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (index >= 0 && index < int(RectTransformDatas.size()))
        SetRectTransformProperty(RectTransformDatas[std::size_t(index)]);
}

// The casts drop fractions towards zero, so an anchored position of (12.7, -3.4) is passed on as
// (12, -3).
void RectTransformSetting::SetRectTransformProperty(const RectTransformData& data)
{
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Error("不存在RectTransform组件！");
        return;
    }
    // The anchored position goes through whole units; the local position set after it is exact.
    UITools::SetAnchor(*rect, data.AnchorPresets, int(data.AnchoredPosition.x), int(data.AnchoredPosition.y));
    UITools::SetPivot(*rect, data.PivotPresets);
    engine::Transform& t = transform();
    t.localPosition = data.Pos;
    rect->sizeDelta = {data.Width, data.Height};
    t.SetLocalEulerAngles(data.Rotation);
    t.localScale = data.Scale;
}
