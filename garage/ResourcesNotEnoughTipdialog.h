#pragma once
// The tip that coins or fragments are short. A stand-in with an empty layout for now: it keeps the
// kind of tip it was last asked for.

#include "ui/UIDialog.h"

enum class ResourcesNotEnoughTipType
{
    coinsNotEnough = 0,
    vehiclePieceNotEnugh = 1
};

class ResourcesNotEnoughTipdialog : public UIDialog<ResourcesNotEnoughTipdialog>
{
public:
    ResourcesNotEnoughTipType tipType = ResourcesNotEnoughTipType::coinsNotEnough;
    int tipCount = 0;

    void ShowTip(ResourcesNotEnoughTipType type)
    {
        tipType = type;
        ++tipCount;
        Show();
    }
};
