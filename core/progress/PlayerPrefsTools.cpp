/*
 * Gives named access to small values in ProgressStore, with the default for each one fixed in its
 * getter. Getters read the store on each call and keep no copy. Most setters go through SetNumber,
 * which stores and then flushes; the chest bars are stored without a flush, and the two sound
 * switches raise an event between storing and flushing. Flags are kept as the integers 1 and 0.
 */
#include "core/progress/PlayerPrefsTools.h"

#include "core/progress/CarConfig.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <climits>
#include <string>

// The lambda captures nothing and calls a static method, so it needs no PlayerPrefsTools object.
static engine::StaticReset s_reset([] { PlayerPrefsTools::ResetState(); });

using Name = PlayerPrefsName;

// Stored numbers are outside input: a sum past the int range stops at its end.
static int AddClamped(int a, long long b)
{
    // The sum is formed in long long, so two int-sized operands cannot overflow before the clamp:
    // 2147483647 plus 1 stays 2147483647.
    return int(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

bool PlayerPrefsTools::GetFlag(const char* key, bool defaultValue)
{
    // Only a stored 1 is true. The default applies to a missing key alone, so a stored 2 reads as
    // false even where the default is true.
    return ProgressStore::Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PlayerPrefsTools::SetFlag(const char* key, bool value)
{
    SetNumber(key, value ? 1 : 0);
}

int PlayerPrefsTools::GetNumber(const char* key, int defaultValue)
{
    return ProgressStore::Store().GetInt(key, defaultValue);
}

void PlayerPrefsTools::SetNumber(const char* key, int value)
{
    // The value has to be in the store before the flush, or the flush would miss it.
    ProgressStore::Store().SetInt(key, value);
    ProgressStore::Flush();
}

int PlayerPrefsTools::IsPlayLevelUnlockAnim()
{
    // The default of -1 tells a value that was never set from a stored 0.
    return GetNumber(Name::IsPlayLevelUnlockAnim, -1);
}
void PlayerPrefsTools::SetIsPlayLevelUnlockAnim(int value)
{
    SetNumber(Name::IsPlayLevelUnlockAnim, value);
}

bool PlayerPrefsTools::SoundSwitchIsOn()
{
    // Sound counts as on until it is switched off, and so does music below.
    return GetFlag(Name::SoundSwitch, true);
}
void PlayerPrefsTools::SetSoundSwitch(bool on)
{
    // SetFlag is not used because it would flush before the event. The value is stored first, so a
    // handler that asks SoundSwitchIsOn gets the new state, and the flush comes after the handlers
    // have run. The event is raised even when the value did not change.
    ProgressStore::Store().SetInt(Name::SoundSwitch, on ? 1 : 0);
    ChangeSoundSwitchEvent.Raise();
    ProgressStore::Flush();
}

bool PlayerPrefsTools::MusicSwitchIsOn()
{
    return GetFlag(Name::MusicSwitch, true);
}
void PlayerPrefsTools::SetMusicSwitch(bool on)
{
    // The same order as for sound: store, raise, flush.
    ProgressStore::Store().SetInt(Name::MusicSwitch, on ? 1 : 0);
    ChangeMusicSwitchEvent.Raise();
    ProgressStore::Flush();
}

bool PlayerPrefsTools::IsFirstIn()
{
    // True by default, as for IsFirstTutorial and IsFirstShowLevelTutorial, so a fresh store
    // answers yes. The other tutorial flags start false and must be set before they take effect.
    return GetFlag(Name::IsFirstIn, true);
}
void PlayerPrefsTools::SetIsFirstIn(bool value)
{
    SetFlag(Name::IsFirstIn, value);
}
bool PlayerPrefsTools::IsCompleteGuide()
{
    return GetFlag(Name::IsCompleteGuide, false);
}
void PlayerPrefsTools::SetIsCompleteGuide(bool value)
{
    SetFlag(Name::IsCompleteGuide, value);
}
bool PlayerPrefsTools::IsFirstTutorial()
{
    return GetFlag(Name::IsFirstTutorial, true);
}
void PlayerPrefsTools::SetIsFirstTutorial(bool value)
{
    SetFlag(Name::IsFirstTutorial, value);
}
bool PlayerPrefsTools::IsCanSynthesisVehicleTutorial()
{
    return GetFlag(Name::IsCanSynthesisVehicleTutorial, false);
}
void PlayerPrefsTools::SetIsCanSynthesisVehicleTutorial(bool value)
{
    SetFlag(Name::IsCanSynthesisVehicleTutorial, value);
}
bool PlayerPrefsTools::IsFirstStartGameTutorial()
{
    return GetFlag(Name::IsFirstStartGameTutorial, false);
}
void PlayerPrefsTools::SetIsFirstStartGameTutorial(bool value)
{
    SetFlag(Name::IsFirstStartGameTutorial, value);
}
bool PlayerPrefsTools::IsFirstGetCoinsTutorial()
{
    return GetFlag(Name::IsFirstGetCoinsTutorial, false);
}
void PlayerPrefsTools::SetIsFirstGetCoinsTutorial(bool value)
{
    SetFlag(Name::IsFirstGetCoinsTutorial, value);
}
bool PlayerPrefsTools::IsAgainSynthesisVehicleTutorial()
{
    return GetFlag(Name::IsAgainSynthesisNewVehicleTutorial, false);
}
void PlayerPrefsTools::SetIsAgainSynthesisVehicleTutorial(bool value)
{
    SetFlag(Name::IsAgainSynthesisNewVehicleTutorial, value);
}
bool PlayerPrefsTools::IsAgainMeetJapanTeamTutorial()
{
    return GetFlag(Name::IsAgainMeetJapanTeamTutorial, false);
}
void PlayerPrefsTools::SetIsAgainMeetJapanTeamTutorial(bool value)
{
    SetFlag(Name::IsAgainMeetJapanTeamTutorial, value);
}

int PlayerPrefsTools::UnlockNewRegionTutorial()
{
    // The tutorial stages read as -1 until one is stored, which leaves 0 usable as a stage.
    return GetNumber(Name::IsFirstNewRegionTutorial, -1);
}
void PlayerPrefsTools::SetUnlockNewRegionTutorial(int stage)
{
    SetNumber(Name::IsFirstNewRegionTutorial, stage);
}
int PlayerPrefsTools::PassBossJudgeTutorial()
{
    return GetNumber(Name::IsBossJudgeTutorial, -1);
}
void PlayerPrefsTools::SetPassBossJudgeTutorial(int stage)
{
    SetNumber(Name::IsBossJudgeTutorial, stage);
}
int PlayerPrefsTools::PrepareBossLevelTutorial()
{
    return GetNumber(Name::PrepareBossLevelTutorial, -1);
}
void PlayerPrefsTools::SetPrepareBossLevelTutorial(int stage)
{
    SetNumber(Name::PrepareBossLevelTutorial, stage);
}
int PlayerPrefsTools::RecentBossLevelId()
{
    // The id and chapter of the recent boss are stored and flushed by separate calls, so a caller
    // that changes both has to set both. Each reads as 0 when absent.
    return GetNumber(Name::RecentBossLevelId, 0);
}
void PlayerPrefsTools::SetRecentBossLevelId(int levelId)
{
    SetNumber(Name::RecentBossLevelId, levelId);
}
int PlayerPrefsTools::RecentBossChapter()
{
    return GetNumber(Name::RecentBossChapter, 0);
}
void PlayerPrefsTools::SetRecentBossChapter(int chapter)
{
    SetNumber(Name::RecentBossChapter, chapter);
}

bool PlayerPrefsTools::IsFirstAmbulanceGuide()
{
    return GetFlag(Name::IsFirstAmbulanceTutorial, false);
}
void PlayerPrefsTools::SetIsFirstAmbulanceGuide(bool value)
{
    SetFlag(Name::IsFirstAmbulanceTutorial, value);
}
bool PlayerPrefsTools::IsFirstOpenChest()
{
    return GetFlag(Name::IsFirstOpenChest, false);
}
void PlayerPrefsTools::SetIsCompleteFirstChest(bool value)
{
    SetFlag(Name::IsFirstOpenChest, value);
}

bool PlayerPrefsTools::IsUnlockChapter()
{
    // The setter takes any int, but this answers true for 1 alone.
    return GetNumber(Name::CurChapterUnlock, 0) == 1;
}
void PlayerPrefsTools::SetIsUnlockl(int value)
{
    SetNumber(Name::CurChapterUnlock, value);
}

int PlayerPrefsTools::GetChestLevel()
{
    return GetNumber(Name::ChestDialogBoxBar, 0);
}
void PlayerPrefsTools::AddChestLevel(int value)
{
    // Unlike SetNumber this does not flush, so a caller that needs the change flushed at once must
    // do it itself.
    ProgressStore::Store().SetInt(Name::ChestDialogBoxBar, AddClamped(GetChestLevel(), value));
}
void PlayerPrefsTools::CutChestLevel(int value)
{
    // The value is widened before it is negated, because the negative of INT_MIN does not fit an
    // int. There is no floor at zero: cutting 5 from a level of 3 stores -2.
    ProgressStore::Store().SetInt(Name::ChestDialogBoxBar, AddClamped(GetChestLevel(), -(long long)value));
}
// The unnamed bool only selects this overload, which works on the second bar. Its value is
// ignored, so passing false reaches the same bar as true.
int PlayerPrefsTools::GetChestLevel(bool)
{
    return GetNumber(Name::ChestDialogBoxBarNotUI, 0);
}
void PlayerPrefsTools::AddChestLevel(int value, bool)
{
    // The argument of GetChestLevel matters: without it the sum would start from the first bar and
    // overwrite the second with it.
    ProgressStore::Store().SetInt(Name::ChestDialogBoxBarNotUI, AddClamped(GetChestLevel(true), value));
}
void PlayerPrefsTools::CutChestLevel(int value, bool)
{
    ProgressStore::Store().SetInt(Name::ChestDialogBoxBarNotUI, AddClamped(GetChestLevel(true), -(long long)value));
}

int PlayerPrefsTools::NowOpenChestTime()
{
    // The value lives under OpenChestNum, so a search for the key by this method's name will not
    // find it.
    return GetNumber(Name::OpenChestNum, 0);
}
void PlayerPrefsTools::SetNowOpenChestTime(int value)
{
    SetNumber(Name::OpenChestNum, value);
}

bool PlayerPrefsTools::IsFirstLoadingToGarage()
{
    return GetFlag(Name::IsFirstLoadingToGarage, false);
}
void PlayerPrefsTools::SetIsFirstLoadingToGarage(bool value)
{
    SetFlag(Name::IsFirstLoadingToGarage, value);
}
bool PlayerPrefsTools::IsFirstUnlockEndlessMode()
{
    return GetFlag(Name::IsFirstUnlockEndlessMode, false);
}
void PlayerPrefsTools::SetIsFirstUnlockEndlessMode(bool value)
{
    SetFlag(Name::IsFirstUnlockEndlessMode, value);
}
bool PlayerPrefsTools::IsVehicleGiftEnd()
{
    return GetFlag(Name::IsVehicleGiftEnd, false);
}
void PlayerPrefsTools::SetIsVehicleGiftEnd(bool value)
{
    SetFlag(Name::IsVehicleGiftEnd, value);
}
bool PlayerPrefsTools::IsVehicleGiftTutorial()
{
    return GetFlag(Name::IsVehicleGiftTutorial, false);
}
void PlayerPrefsTools::SetIsVehicleGiftTutorial(bool value)
{
    SetFlag(Name::IsVehicleGiftTutorial, value);
}
bool PlayerPrefsTools::IsFirstShowLevelTutorial()
{
    return GetFlag(Name::IsFirstShowLevelTutorial, true);
}
void PlayerPrefsTools::SetIsFirstShowLevelTutorial(bool value)
{
    SetFlag(Name::IsFirstShowLevelTutorial, value);
}

int PlayerPrefsTools::VideoCarCutTimeNum()
{
    return GetNumber(Name::VideoCarCutTimeNum, 0);
}
void PlayerPrefsTools::SetVideoCarCutTimeNum(int value)
{
    SetNumber(Name::VideoCarCutTimeNum, value);
}

static std::string VideoCarTimeKey(const CarConfig& car)
{
    // Each car gets a key of its own, and reading and adding both build it here so that they
    // agree. A changed carId would start again from 0.
    return std::string(Name::VideoCarTime) + std::to_string(car.carId);
}

int PlayerPrefsTools::GetVideoCarTime(const CarConfig& car)
{
    return ProgressStore::Store().GetInt(VideoCarTimeKey(car), 0);
}

void PlayerPrefsTools::AddVideoCarTime(const CarConfig& car)
{
    // A car without a stored count starts at 0, so the first call stores 1. At the int maximum the
    // count stays there instead of wrapping to a negative number.
    ProgressStore::Store().SetInt(VideoCarTimeKey(car), AddClamped(GetVideoCarTime(car), 1));
    ProgressStore::Flush();
}

bool PlayerPrefsTools::IsVideoCarShow()
{
    // As with IsUnlockChapter, any stored number other than 1 reads as false.
    return GetNumber(Name::VideoCarShow, 0) == 1;
}
void PlayerPrefsTools::SetIsVideoCarShow(int value)
{
    SetNumber(Name::VideoCarShow, value);
}

// Clears the two switch events only. The stored values are left alone, so the switches keep their
// state across a reset.
void PlayerPrefsTools::ResetState()
{
    ChangeSoundSwitchEvent.Clear();
    ChangeMusicSwitchEvent.Clear();
}
