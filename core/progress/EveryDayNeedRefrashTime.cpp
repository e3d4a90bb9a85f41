/*
 * Reads and writes the offer counters straight through the shared store and keeps no copy in the
 * object, so a getter returns whatever was stored last. Each setter flushes at once, while the
 * daily reset groups its writes.
 */
#include "core/progress/EveryDayNeedRefrashTime.h"

#include "core/progress/PlayerPrefsName.h"
#include "core/progress/ProgressStore.h"

using Name = PlayerPrefsName;

// Passing false for flush leaves the value in the store until a later call flushes it.
static void Store(const char* key, int value, bool flush = true)
{
    ProgressStore::Store().SetInt(key, value);
    if (flush)
        ProgressStore::Flush();
}

void EveryDayNeedRefrashTime::ResetOperationParam()
{
    // The first three writes skip the flush and the last one, using the default, flushes for them
    // all, so it has to stay last.
    Store(Name::DoubleRewardCount, DOUBLE_REWARD_RESET, false);
    Store(Name::FreeCoinTime, FREE_COIN_RESET, false);
    Store(Name::TrialCarVideoTime, TRIAL_CAR_RESET, false);
    Store(Name::CilckStartCount, CLICK_START_RESET);
}

int EveryDayNeedRefrashTime::NowDoubleRewardCount() const
{
    return ProgressStore::Store().GetInt(Name::DoubleRewardCount);
}
int EveryDayNeedRefrashTime::NowFreeCoinCount() const
{
    return ProgressStore::Store().GetInt(Name::FreeCoinTime);
}
void EveryDayNeedRefrashTime::SetNowFreeCoinCount(int value)
{
    Store(Name::FreeCoinTime, value);
}
int EveryDayNeedRefrashTime::NowTrialVechicleCount() const
{
    return ProgressStore::Store().GetInt(Name::TrialCarVideoTime);
}
void EveryDayNeedRefrashTime::SetNowTrialVechicleCount(int value)
{
    Store(Name::TrialCarVideoTime, value);
}
int EveryDayNeedRefrashTime::NowCilckStartCount() const
{
    return ProgressStore::Store().GetInt(Name::CilckStartCount);
}
void EveryDayNeedRefrashTime::SetNowCilckStartCount(int value)
{
    Store(Name::CilckStartCount, value);
}
