/*
 * Copies a live rect transform into a plain record and hands its members to an archive by name.
 */
#include "ui/widgets/RectTransformData.h"

#include "ui/widgets/UITools.h"

#include "engine/assets/Archive.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// Width and Height keep sizeDelta rather than the measured size, so they can be written straight
// back. Anchors and pivot are kept only as presets, and AnchoredPosition has z fixed at 0.
RectTransformData::RectTransformData(const engine::RectTransform& rect, std::string dataDes)
    : DataDes(std::move(dataDes)), Pos(rect.transform().localPosition), Width(rect.sizeDelta.x),
      Height(rect.sizeDelta.y), AnchorPresets(UITools::GetAnchorPresets(rect)),
      AnchoredPosition(rect.anchoredPosition().x, rect.anchoredPosition().y, 0),
      PivotPresets(UITools::GetPivotPresets(rect)), Rotation(rect.transform().localEulerAngles()),
      Scale(rect.transform().localScale)
{}

void RectTransformData::Fields(engine::Archive& a)
{
    a("DataDes", DataDes);
    a("Pos", Pos);
    a("Width", Width);
    a("Height", Height);
    a("AnchorPresets", AnchorPresets);
    a("AnchoredPosition", AnchoredPosition);
    a("PivotPresets", PivotPresets);
    a("Rotation", Rotation);
    a("Scale", Scale);
}
