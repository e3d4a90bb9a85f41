#pragma once
// A designer's tool on a UI object: records the rect transform's layouts under numbered names and
// puts a recorded one back.

#include "ui/widgets/RectTransformData.h"

#include "engine/core/Component.h"

#include <vector>

class RectTransformSetting : public engine::Component
{
public:
    std::vector<RectTransformData> RectTransformDatas;

    void Fields(engine::Archive& a) override;

    // Appends the layout as it is now as "Setting0", "Setting1", ...; an object without a rect
    // transform is logged and nothing is recorded.
    void RecordRectTransformData();
    void ClearAllRectTransformData() { RectTransformDatas.clear(); }
    // Puts record `index` back; an index outside the records does nothing.
    void LoadtSettingData(int index);
    void SetRectTransformProperty(const RectTransformData& data);
};
