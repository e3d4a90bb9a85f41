// The button fingers: each is a group of the layout placed over a button of another screen, switched
// on by the step that points at that button and off again when the step is done.

#include "tutorial/TutorialPlayDialog.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// The finger's group by the state that names it; none outside 22 to 29.
const char* FingerGroup(TutorialState state)
{
    switch (state) {
    case TutorialState::onClickGarageBtn:
        return "GuideItem/SelectGarage";
    case TutorialState::onClickVehicleItemBtn:
        return "GuideItem/SelectVehicleItem";
    case TutorialState::onClickSynthesisVehicleBtn:
        return "GuideItem/SelectSynthesisVehicle";
    case TutorialState::onClickPlayGameBtn:
        return "GuideItem/SelectPlayGame";
    case TutorialState::onClickPlayLevelOneBtn:
        return "GuideItem/SelectLevelOne";
    case TutorialState::onClickPlayCompleteTaskExplainBtn:
        return "GuideItem/SelectTaskExplain";
    case TutorialState::onClickPlayCompleteVehicleSelectBtn:
        return "GuideItem/SelectVehicleSelect";
    case TutorialState::onClickEndlessBtn:
        return "GuideItem/SelectEndlessBtn";
    default:
        return nullptr;
    }
}

void SetFinger(const engine::Transform* panel, TutorialState state, bool on)
{
    const char* group = FingerGroup(state);
    if (engine::Transform* t = group && panel ? panel->Find(group) : nullptr)
        t->gameObject().SetActive(on);
}

} // namespace

void TutorialPlayDialog::ShowGuideFinger(TutorialState state, Action complete, bool)
{
    engine::Log::Info("手指点击");
    SetFinger(PanelTran(), state, true);
    if (complete)
        complete();
}

void TutorialPlayDialog::HideGuideFinger(TutorialState state)
{
    SetFinger(PanelTran(), state, false);
}
