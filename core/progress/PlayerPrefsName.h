/*
 * Holds the string keys under which PlayerPrefsTools reads and writes single values in
 * ProgressStore. The strings are what identifies a stored value: changing one makes the value
 * saved under the old string unreachable, and the getter falls back to its default. The constants
 * can be renamed freely as long as their text stays.
 */
#pragma once
// Key names of the small persistent facts: tutorial flags and stages, chest bars, video-car
// counters, the daily counters and the progress counters kept beside the profile.

class PlayerPrefsName
{
public:
    // Holds a number despite its name; PlayerPrefsTools returns -1 while nothing is stored.
    static constexpr const char* IsPlayLevelUnlockAnim = "IsPlayLevelUnlockAnim";
    static constexpr const char* SoundSwitch = "SoundSwitch";
    static constexpr const char* MusicSwitch = "MusicSwitch";
    static constexpr const char* IsFirstIn = "IsFirstIn";
    static constexpr const char* IsCompleteGuide = "IsCompleteGuide";
    // Here and in several keys below the stored text lacks the "Is" of the constant, so one cannot
    // be derived from the other.
    static constexpr const char* IsFirstTutorial = "FirstTutorial";
    static constexpr const char* IsCanSynthesisVehicleTutorial = "CanSynthesisVehicleTutorial";
    static constexpr const char* IsFirstStartGameTutorial = "FirstStartGameTutorial";
    static constexpr const char* IsFirstGetCoinsTutorial = "FirstGetCoinsTutorial";
    static constexpr const char* IsAgainSynthesisNewVehicleTutorial = "AgainSynthesisNewVehicleTutorial";
    static constexpr const char* IsAgainMeetJapanTeamTutorial = "AgainMeetJapanTeamTutorial";
    // Holds a stage number rather than a flag, as does IsBossJudgeTutorial; both read as -1 until
    // set.
    static constexpr const char* IsFirstNewRegionTutorial = "FirstNewRegionTutorial";
    static constexpr const char* IsBossJudgeTutorial = "BossJudgeTutorial";
    static constexpr const char* PrepareBossLevelTutorial = "PrepareBossLevelTutorial";
    static constexpr const char* RecentBossLevelId = "RecentBossLevelId";
    static constexpr const char* RecentBossChapter = "RecentBossChapter";
    static constexpr const char* IsFirstAmbulanceTutorial = "FirstAmbulanceTutorial";
    static constexpr const char* DoubleRewardCount = "DoubleRewardCount";
    static constexpr const char* OpenChestTime = "OpenChestTime";
    // Read as a flag that is false by default and written through SetIsCompleteFirstChest.
    static constexpr const char* IsFirstOpenChest = "IsFirstOpenChest";
    static constexpr const char* ChestSumCount = "ChestSumCount";
    static constexpr const char* PassStarCount = "PassStarCount";
    static constexpr const char* CurLevelStarCount = "CurLevelStarCount";
    // Stored as a plain number, of which only 1 counts as unlocked.
    static constexpr const char* CurChapterUnlock = "CurChapterUnlock";
    // This bar and the one under the next key are separate counters: PlayerPrefsTools changes one
    // without the other.
    static constexpr const char* ChestDialogBoxBar = "ChestDialogBoxBar";
    static constexpr const char* ChestDialogBoxBarNotUI = "ChestDialogBoxBarNotUI";
    // The key behind NowOpenChestTime, not to be confused with OpenChestTime above.
    static constexpr const char* OpenChestNum = "OpenChestNum";
    static constexpr const char* IsBackByGarage = "IsBackByGarage";
    static constexpr const char* FreeCoinTime = "FreeCoinTime";
    static constexpr const char* IsFirstLoadingToGarage = "IsFirstLoadingToGarage";
    static constexpr const char* CarGiftTimeGTR = "CarGiftTimeGTR";
    static constexpr const char* IsFirstUnlockEndlessMode = "IsFirstUnlockEndlessMode";
    static constexpr const char* IsVehicleGiftEnd = "IsVehicleGiftEnd";
    static constexpr const char* VehicleGiftVideoTime = "VehicleGiftVideoTime";
    static constexpr const char* IsVehicleGiftTutorial = "IsVehicleGiftTutorial";
    static constexpr const char* IsFirstShowLevelTutorial = "IsFirstShowLevelTutorial";
    static constexpr const char* VideoCarCutTimeNum = "VideoCarCutTimeNum";
    // Car 7 is therefore counted under "VideoCarTime7".
    static constexpr const char* VideoCarTime = "VideoCarTime"; // followed by the car id
    static constexpr const char* VideoCarShow = "VideoCarShow";
    static constexpr const char* TrialCarVideoTime = "TrialCarVideoTime";
    static constexpr const char* CilckStartCount = "CilckStartCount";
};
