#pragma once
// The win screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

#include <map>

class SettlementDialog : public UIDialog<SettlementDialog>
{
public:
    std::map<int, int> uiShowDebrisRewardNum;

    void RegistedEvents() {}
};
