#pragma once
// The counters of offers limited per calendar day. They live in the store; the progress service's
// new-day test resets them on the first start of each local day.

#include "core/foundation/BaseSinglton.h"

class EveryDayNeedRefrashTime : public BaseSinglton<EveryDayNeedRefrashTime>
{
public:
    static constexpr int DOUBLE_REWARD_RESET = 5;
    static constexpr int FREE_COIN_RESET = 10;
    static constexpr int TRIAL_CAR_RESET = 1;
    static constexpr int CLICK_START_RESET = 0;

    // Stores the four reset values and flushes once.
    void ResetOperationParam();

    int NowDoubleRewardCount() const;
    int NowFreeCoinCount() const;
    void SetNowFreeCoinCount(int value);
    int NowTrialVechicleCount() const;
    void SetNowTrialVechicleCount(int value);
    int NowCilckStartCount() const;
    void SetNowCilckStartCount(int value);
};
