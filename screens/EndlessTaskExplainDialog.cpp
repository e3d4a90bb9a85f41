/*
 * Fills the endless briefing with fixed texts and one coin card, and leads on to the vehicle
 * selection. Init looks up the two texts this class adds, while the other labels AfterShow writes
 * to come from the base class. The card loads asynchronously after the texts are set.
 */
#include "screens/EndlessTaskExplainDialog.h"

#include "garage/MainDialog.h"
#include "garage/UiCoinItem.h"
#include "screens/ScreenTexts.h"
#include "screens/VehicleSeletDialog.h"

#include "core/config/LanguageManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using screens::SetText;

void EndlessTaskExplainDialog::Init()
{
    UIDialog::Init();
    _textTitle = &Find<engine::Text>("MiddlePart/ExplainPart/TextLevelType");
    _textTaskTarget = &Find<engine::Text>("MiddlePart/ExplainPart/TargetInfoPart/Text");
}

void EndlessTaskExplainDialog::AfterShow()
{
    UIDialog::AfterShow();
    LanguageManager* language = LanguageManager::Instance();
    SetText(_textTitle, language->GetValue(2028001));
    SetText(_textTaskMsg, language->GetValue(2028002));
    SetText(_textRewardMsg, language->GetValue(2028003));
    SetText(_textBtnNext, language->GetValue(2028004));
    SetText(_textTaskTarget, language->GetValue(2028006));
    SetCarCardReward();
}

void EndlessTaskExplainDialog::SetCarCardReward()
{
    // The generation number is taken when the load is requested, and AdoptCard compares against it
    // on arrival. A refused card must not be touched further, hence the early return.
    engine::Assets::InstantiateAsync(Coin_ITEM, _vehicleCardReward.get(),
                                     [this, generation = NextCardGeneration()](engine::SceneObject* card) {
                                         if (!AdoptCard(card, generation))
                                             return;
                                         if (UiCoinItem* item = card->GetComponent<UiCoinItem>())
                                             item->ShowMoreCardInfo();
                                     });
}

void EndlessTaskExplainDialog::OpenVehicleSelection()
{
    // The garage screen and this popup are both hidden before the selection is switched to endless
    // mode.
    MainDialog::Instance()->Hide();
    Hide();
    VehicleSeletDialog::Instance()->SetEndlessMode();
}
