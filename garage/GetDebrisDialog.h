#pragma once
// The fragment reward popup. A stand-in with an empty layout for now: it shows itself and keeps the
// video reward it was asked to present.

#include "ui/UIDialog.h"

class GetDebrisDialog : public UIDialog<GetDebrisDialog>
{
public:
    int videoRewardNum = 0;
    int videoCarConfigIndex = -1;

    void ShowVideoCarCardReward(int rewardNum, int carConfigIndex)
    {
        videoRewardNum = rewardNum;
        videoCarConfigIndex = carConfigIndex;
        Show();
    }
};
