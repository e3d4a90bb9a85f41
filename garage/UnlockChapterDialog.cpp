/*
 * Lists the cars whose unlock chapter equals the last unlocked one, loading their cards one after
 * another. CreateCard finds the next matching car, requests a card and, once it has arrived and
 * been filled, calls itself for the rest of the catalogue. Hiding the dialog destroys the cards
 * and raises the showing number, which ends a chain still under way.
 */
#include "garage/UnlockChapterDialog.h"

#include "garage/UiUnlockItem.h"

#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using screens::SetText;

void UnlockChapterDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _textTitle = &Find<engine::Text>(PATH_TITLE);
    _textExplain = &Find<engine::Text>(PATH_EXPLAIN);
    _textGetNewCar = &Find<engine::Text>(PATH_GET_NEW_CAR);
    _textSure = &Find<engine::Text>(std::string(PATH_CONFIRM) + "/Text");
    _vehicleCard = &FindTran(PATH_CARDS);
    _btnConfirm = &BindButton(PATH_CONFIRM);
}

void UnlockChapterDialog::LoadStaticInfo()
{
    // The labels are the layout's own: only their language follows the player's.
    LanguageManager* texts = LanguageManager::Instance();
    SetText(_textTitle, texts->GetValue(5600002));
    SetText(_textExplain, texts->GetValue(5600003));
    SetText(_textGetNewCar, texts->GetValue(5600004));
    SetText(_textSure, texts->GetValue(5600005));
}

void UnlockChapterDialog::AfterShow()
{
    UIDialog::AfterShow();
    CreatCarCard();
}

void UnlockChapterDialog::CreatCarCard()
{
    carConfigSum = CarManager::Instance()->CarConfigSum.get();
    CreateCard(_showing, 0);
}

void UnlockChapterDialog::CreateCard(int showing, std::size_t from)
{
    if (!carConfigSum || !_vehicleCard)
        return;
    const int chapter = GameManagerEX::Instance()->playerData.lastUnlockChapter;
    // With unlock chapters 1, 2, 2, 3 and chapter 2 wanted, the calls start at 0, 2 and 3: they
    // find entries 1 and 2, then reach the end and stop.
    std::size_t i = from;
    while (i < carConfigSum->carConfigs.size() && carConfigSum->carConfigs[i].UnLockChapter != chapter)
        ++i;
    if (i == carConfigSum->carConfigs.size())
        return;
    engine::Assets::InstantiateAsync(Vehicle_ITEM, _vehicleCard.get(), [this, showing, i](engine::SceneObject* card) {
        if (!card)
            return; // the loader has said why
        // Returning here also ends the chain, since the next card is requested only at the bottom
        // of this callback.
        if (showing != _showing || !HasPanel() || !carConfigSum) {
            engine::Destroy(card);
            return;
        }
        UiUnlockItem* item = card->AddComponent<UiUnlockItem>();
        caritems.push_back(card);
        // The car must be set first, because ShowCardInfo draws nothing without one.
        item->SetCarConfig(&carConfigSum->carConfigs[i]);
        item->ShowCardInfo();
        for (engine::Button* button : card->GetComponentsInChildren<engine::Button>(true))
            button->SetEnabled(false);
        // Asking for the next card only now keeps the cards in catalogue order however long each
        // load takes.
        CreateCard(showing, i + 1);
    });
}

void UnlockChapterDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn == _btnConfirm.get())
        Hide();
}

void UnlockChapterDialog::AfterHide()
{
    UIDialog::AfterHide();
    Destroy();
}

void UnlockChapterDialog::Destroy()
{
    // Raised so that a card still loading no longer matches its showing and is destroyed on
    // arrival instead of joining the emptied list.
    ++_showing;
    for (engine::Ref<engine::SceneObject>& card : caritems)
        if (engine::SceneObject* c = card.get())
            engine::Destroy(c);
    caritems.clear();
}
