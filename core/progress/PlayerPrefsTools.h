#pragma once
// Typed accessors of the persistent flags, tutorial stages, chest bars and video-car counters.
// Getters read the store on every call; a flag is set only when it holds exactly 1, a stage of -1
// means nothing is due. Setters flush at once unless the key is one of the few written lazily.

#include "engine/core/Event.h"

class CarConfig;

class PlayerPrefsTools
{
public:
    static inline engine::Event<> ChangeSoundSwitchEvent;
    static inline engine::Event<> ChangeMusicSwitchEvent;

    static int IsPlayLevelUnlockAnim();
    static void SetIsPlayLevelUnlockAnim(int value);

    static bool SoundSwitchIsOn();
    static void SetSoundSwitch(bool on);
    static bool MusicSwitchIsOn();
    static void SetMusicSwitch(bool on);

    static bool IsFirstIn();
    static void SetIsFirstIn(bool value);
    static bool IsCompleteGuide();
    static void SetIsCompleteGuide(bool value);
    static bool IsFirstTutorial();
    static void SetIsFirstTutorial(bool value);
    static bool IsCanSynthesisVehicleTutorial();
    static void SetIsCanSynthesisVehicleTutorial(bool value);
    static bool IsFirstStartGameTutorial();
    static void SetIsFirstStartGameTutorial(bool value);
    static bool IsFirstGetCoinsTutorial();
    static void SetIsFirstGetCoinsTutorial(bool value);
    static bool IsAgainSynthesisVehicleTutorial();
    static void SetIsAgainSynthesisVehicleTutorial(bool value);
    static bool IsAgainMeetJapanTeamTutorial();
    static void SetIsAgainMeetJapanTeamTutorial(bool value);

    static int UnlockNewRegionTutorial();
    static void SetUnlockNewRegionTutorial(int stage);
    static int PassBossJudgeTutorial();
    static void SetPassBossJudgeTutorial(int stage);
    static int PrepareBossLevelTutorial();
    static void SetPrepareBossLevelTutorial(int stage);
    static int RecentBossLevelId();
    static void SetRecentBossLevelId(int levelId);
    static int RecentBossChapter();
    static void SetRecentBossChapter(int chapter);

    static bool IsFirstAmbulanceGuide();
    static void SetIsFirstAmbulanceGuide(bool value);
    static bool IsFirstOpenChest();
    static void SetIsCompleteFirstChest(bool value);

    static bool IsUnlockChapter();
    static void SetIsUnlockl(int value);

    // The chest bar the chest screens have shown, and (the overloads with the unused flag) the
    // points granted. Neither is bounded; neither flushes.
    static int GetChestLevel();
    static void AddChestLevel(int value);
    static void CutChestLevel(int value);
    static int GetChestLevel(bool notUi);
    static void AddChestLevel(int value, bool notUi);
    static void CutChestLevel(int value, bool notUi);

    static int NowOpenChestTime();
    static void SetNowOpenChestTime(int value);

    static bool IsFirstLoadingToGarage();
    static void SetIsFirstLoadingToGarage(bool value);
    static bool IsFirstUnlockEndlessMode();
    static void SetIsFirstUnlockEndlessMode(bool value);
    static bool IsVehicleGiftEnd();
    static void SetIsVehicleGiftEnd(bool value);
    static bool IsVehicleGiftTutorial();
    static void SetIsVehicleGiftTutorial(bool value);
    static bool IsFirstShowLevelTutorial();
    static void SetIsFirstShowLevelTutorial(bool value);

    static int VideoCarCutTimeNum();
    static void SetVideoCarCutTimeNum(int value);
    // Videos watched toward a car, under "VideoCarTime" + its id. A watched video is paid for, so
    // the count is flushed at once.
    static int GetVideoCarTime(const CarConfig& car);
    static void AddVideoCarTime(const CarConfig& car);
    static bool IsVideoCarShow();
    static void SetIsVideoCarShow(int value);

    static void ResetState();

private:
    static bool GetFlag(const char* key, bool defaultValue);
    static void SetFlag(const char* key, bool value);
    static int GetNumber(const char* key, int defaultValue);
    static void SetNumber(const char* key, int value);
};
