#include "garage/UiCoinItem.h"

#include "garage/CardFill.h"

#include "engine/assets/ComponentRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(UiCoinItem);

void UiCoinItem::ShowCardInfo(int coinsNum)
{
    cards::SetShown(gameObject(), "StateNumber", true);
    cards::SetText(gameObject(), "StateNumber/Textvalue", std::to_string(coinsNum));
    cards::SetShown(gameObject(), "TagsPart", false);
}

void UiCoinItem::ShowCardInfo()
{
    cards::SetShown(gameObject(), "StateNumber", false);
    cards::SetShown(gameObject(), "TagsPart", false);
}
