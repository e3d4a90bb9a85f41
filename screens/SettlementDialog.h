#pragma once
// The win screen. Minimal for now.

#include "screens/DialogStub.h"

#include <map>

class SettlementDialog : public DialogStub<SettlementDialog>
{
public:
    std::map<int, int> uiShowDebrisRewardNum;

    void RegistedEvents() {}
};
