/*
 * Fills one coin card for a reward or preview list. Each show call first makes sure the child
 * references are bound, then sets both the count row and the tag part, so a card that is reused
 * carries nothing over from its previous mode.
 */
#include "garage/UiCoinItem.h"

#include "garage/CardParts.h"
#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UiCoinItem);

using cards::Child;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr int COIN_NAME = 1003006;
constexpr int TAG_TEXT = 2005004;

} // namespace

void UiCoinItem::Awake()
{
    Bind();
}

void UiCoinItem::Bind()
{
    // A show call may come before Awake; whichever is first does the binding, and the later calls
    // return here.
    if (_bound)
        return;
    _bound = true;
    engine::Transform& root = transform();
    _textName = Child<engine::Text>(root, "StateName/Text");
    _textRewardNum = Child<engine::Text>(root, "StateNumber/Textvalue");
    _textTag = Child<engine::Text>(root, "TagsPart/TextTags");
    _rewardNum = root.Find("StateNumber");
    _tagsPart = root.Find("TagsPart");
    SetText(_textName, LanguageManager::Instance()->GetValue(COIN_NAME));
}

void UiCoinItem::ShowCardInfo(int coinsNum)
{
    Bind();
    SetShown(_rewardNum, true);
    SetText(_textRewardNum, std::to_string(coinsNum));
    SetShown(_tagsPart, false);
}

void UiCoinItem::ShowEndlessCardInfo(int coinsNum, int value)
{
    ShowCardInfo(coinsNum);
    // Written after ShowCardInfo, because the first Bind inside it writes the default name and
    // would overwrite this one. The value is a language text id, not an amount.
    SetText(_textName, LanguageManager::Instance()->GetValue(value));
}

void UiCoinItem::ShowCardInfo()
{
    Bind();
    SetShown(_rewardNum, false);
    SetShown(_tagsPart, false);
}

void UiCoinItem::ShowMoreCardInfo()
{
    Bind();
    SetShown(_rewardNum, false);
    SetShown(_tagsPart, true);
    SetText(_textTag, LanguageManager::Instance()->GetValue(TAG_TEXT));
}
