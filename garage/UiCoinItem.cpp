#include "garage/UiCoinItem.h"

#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"

#include <string>

using screens::SetShown;
using screens::SetText;

ENGINE_REGISTER_COMPONENT(UiCoinItem);

void UiCoinItem::Fields(engine::Archive& a)
{
    a("_textName", _textName);
    a("_textRewardNum", _textRewardNum);
    a("_textTag", _textTag);
    a("_rewardNum", _rewardNum);
    a("_tagsPart", _tagsPart);
}

void UiCoinItem::Awake()
{
    SetText(_textName, LanguageManager::Instance()->GetValue(COINS_NAME));
}

void UiCoinItem::ShowCardInfo(int coinsNum)
{
    SetShown(_rewardNum, true);
    SetShown(_tagsPart, false);
    SetText(_textRewardNum, std::to_string(coinsNum));
}

void UiCoinItem::ShowEndlessCardInfo(int coinsNum, int value)
{
    ShowCardInfo(coinsNum);
    SetText(_textName, LanguageManager::Instance()->GetValue(value));
}
