#pragma once
// The progress service: owns the saved profile for the run and is the one way to read or change
// coins, oil and its recovery, the level and chapter frontier, stars, owned cars, fragment counts,
// the chest counters and the current chapter, level and car.

#include "core/foundation/TimerManager.h"
#include "core/progress/BackMainType.h"
#include "core/progress/CarDebrisType.h"
#include "core/progress/PlayerData.h"
#include "core/progress/RaceOutcome.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
struct DateTime;
class Image;
class Text;
} // namespace engine
class CarConfig;
class Level;
class LevelChapter;
class LevelData;

class GameManagerEX
{
public:
    static constexpr const char* PLAY_DATA = "PlayerData";
    static constexpr const char* PLAYER_EXP_KEY = "PlayerExpKey";
    static constexpr const char* USE_VEHICLE_KEY = "UseVehicle";
    static constexpr const char* FIRST_START_TIME_KEY = "firstStartTime";
    static constexpr const char* LastLoginDay = "LastLoginDay";
    static constexpr const char* LastLoginMonth = "LastLoginMonth";
    static constexpr const char* LastLoginYear = "LastLoginYear";
    static constexpr const char* CUR_LEVEL_KEY = "CurLevelKey";
    static constexpr const char* CUR_LEVEL_CHAPTER = "CurLevelChapter";
    static constexpr const char* CarDebris = "CarDebris";
    // A profile that could not be read whole is kept here ("PlayerDataAside", "PlayerDataAside1" ...)
    // before anything overwrites it, so that support can restore what the repair dropped.
    static constexpr const char* PLAY_DATA_ASIDE = "PlayerDataAside";
    static constexpr int MAX_ASIDE_COPIES = 20;
    static constexpr int FIRST_RUN_GIFT_VIDEOS = 3;
    static constexpr int GIFT_DEFAULT_HOURS = 6;

    static GameManagerEX* Instance();
    static void ClearToNull();

    PlayerData playerData;
    std::shared_ptr<LevelData> curLevelData;

    // Hand-over flags between the race and the garage screens; they live for the run only.
    bool isFirstPassCurrentLevel = false;
    bool isBackFromGame = false;
    bool isBackByDebrisCom = true;
    bool isTrailCar = false;
    bool isClearTrailCar = false;
    bool isShowShopTipHint = true;
    bool IsGiveGtrGift = true;
    bool isUnlockChapterAll = true;
    bool isReceiveAwardPause = false;
    int CurLevelStar = 0;
    int task1Star = 0;
    int task2Star = 0;
    CarConfig* backVehicleInfoCarConfig = nullptr;
    std::vector<CarConfig*> videoCarStack; // the top is the back; each car stands in it once
    float endlessModeDistanceValue = 0;
    int endlessModeDistanceCoins = 0;

    engine::Event<> OnChangeCoin;
    engine::Event<> OnChangeEnergy;
    engine::Event<> HandelForLogin;
    engine::Event<int> onChangeCurLevel;
    engine::Event<> onGetGtr; // the gift car has been granted

    // The garage's part of granting the gift car, set by the garage (the progress service does not
    // reach up to its screens): hiding the gift panel and the lobby before the car is given, and
    // framing the new car and opening the new-car popup once its model has been asked for.
    struct GiftCarScreens
    {
        std::function<void()> hidePanels;
        std::function<void()> showNewCar;
    };
    GiftCarScreens giftCarScreens;
    engine::Event<int, int> onTarget; // extra task index, stars so far

    // Once per start, after the car catalogue and the level data have arrived: creates the profile
    // on the first run (or when none can be read), repairs what the data cannot hold, resets the
    // daily counters on a new day, offers the video cars and restores the saved car levels.
    void Build();

    // Writes the profile under "PlayerData"; Flush or a later flush makes it durable.
    void Save();

    // Coins and oil. Each change is saved and flushed as a whole.
    // False, with nothing changed, when it would leave fewer than 0 coins or more than an int holds.
    bool ModifyGold(int num);
    // Unbounded both ways (a stock over 10 stays, a start with no oil leaves it below 0); false, with
    // nothing changed, only when the count would leave the range of an int.
    bool ModifyEnergy(int num);
    // Sets the oil to `value` limited to at most MAX_ENERGY_COUNT.
    void SetEnergy(int value);
    // One unit of oil per full RECOVERY_ENERGY_TIME since the stamp, up to the cap; the part of a
    // period not yet full carries over. UTC seconds throughout, so a time-zone change moves nothing.
    void CheckEnergyRecovery();
    // Seconds until the next unit; false when the stock is full.
    bool TryGetNextRecoveryEnergyCutDownTime(int& cutDown);
    // Logs the recovery stamp; with 9 units left the recovery period starts now.
    void WhenEnergyReduce();

    // The current selection. Stored indices are outside input: reads clamp them to what exists.
    int CurLevel();
    void SetCurLevel(int level);
    int CurLevelChapter();
    void SetCurLevelChapter(int chapter);
    int CurUseVehicle();
    void SetCurUseVehicle(int carId);
    CarBounghtItem* CurVehicle();
    LevalData* CurlevalData();
    int PlayerExp();
    void SetPlayerExp(int value);
    // UTC file time of the first start; the setter stores only when none is stored yet.
    std::int64_t FirstStartTime();
    void SetFirstStartTime(std::int64_t utcFileTime);
    // UTC file time when the gift car is due; absent, it is always 6 hours from now.
    std::int64_t GtrGiftTime();
    void SetGtrGiftTime(std::int64_t utcFileTime);

    // Level data lookups, 1-based. A number outside the data throws std::out_of_range naming it.
    const LevelChapter& GetChapter(int chapterid) const;
    const Level& GetLevel(int chapterid, int levelid) const;
    int GetSumLevel(int chapterid) const;

    // The frontier.
    void UnlockLevel(int groupId);
    void UnlockChapter(int chapterid);
    bool IsUnlockChapter(int chapterid) const { return chapterid >= playerData.lastUnlockChapter; }
    bool IsUnlock(int groupId) const { return groupId >= playerData.lastUnlockLevel; }

    // Won levels and stars. Pointers into the profile stay valid until its next list change.
    LevalData* GetLevalData(int chapterid, int levelid);
    // Records a win (the profile is saved by whoever saves next); a task once 1 stays 1.
    LevalData& UnlockTaskTarget(int chapterid, int levelid, int taskone, int tasktwo);
    int GetTotalStar(int chapterid);
    int GetHaveTotalStar(int chapterid) const;
    int GetTotalStar();
    int GetHaveTotalStar() const;

    // Owned cars.
    CarBounghtItem* GetBoughtCar(int carId);
    CarBounghtItem* GetCarBounghtItem(int carId) { return GetBoughtCar(carId); }
    // Adds the car at star and levels 1, fills its live statistics, saves and flushes; null when it
    // is owned already or not a car of the catalogue.
    CarBounghtItem* Buy(CarConfig& carCofig);
    // Overwrites the levels of an owned car's record (not saved here); null when not owned.
    CarBounghtItem* UpCarPro(int id, int carlevel, int acceleralevel, int maxSpeedLevel, int nitrogenLevel,
                             int shieldlevel);

    // Fragment counts under "CarDebris" + the kind's name.
    static std::string CarDebrisKey(CarDebrisType type);
    int GetCarDebrisNum(CarDebrisType type) const;
    void SetCarDebrisNum(CarDebrisType type, int value);

    // Counters.
    int NowALLChestTime() const;
    int NowOpenChestTime() const;
    void ResetChestALLTime();
    void RestOpenChestTime();
    int NowVideoCarGiftTime() const;
    void SetNowVideoCarGiftTime(int value);
    int PassLevelStar() const;
    void SetPassLevelStar(int value);

    // The new-day test: reads the local date once; on a date other than the last start's it raises
    // HandelForLogin, stores the date and answers true.
    bool IsNewDay();
    void UpdateNowTime();

    // Makes the not-owned video cars of the current frontier available.
    void UnlockVideoCar();

    // The race result flow: analytics, stars, the level record, unlocks, first-clear rewards and
    // the result screen two seconds later. Runs once per race; the second form takes the race's
    // figures as given instead of reading the race scene.
    void HandResult(bool result);
    void HandResult(bool result, const RaceOutcome& race);
    // Leaves the race scene for the garage and opens the garage screen that fits `backMainType`.
    void BackMain(BackMainType backMainType);
    void GameWinBack();
    void BackRecentEndlessMode();
    void BossTutorialComplete();
    void SetSucReward();
    void GetEndlessModeReward();
    void JudgeTutorialComplete();

    // The trial car: the first car, in catalogue order, neither owned nor a show car, raised to its
    // top star with the property values of that star's caps, on the trial copy (CarManager::
    // TrialVehicleConfig); the catalogue entry is left as it is. False, with nothing changed, when no
    // car qualifies or its upgrade row cannot give the raised values.
    bool CarNextConfig();
    // Puts the trial copy back to star 1 and the first level of every property; nothing without one.
    void ClearConfig();

    // Shows the time left until the gift car, "h : mm : ss" with the hours not wrapped at a day (in
    // the lobby as it stands, elsewhere in text 2030002), each video cut taking 6 hours off; once
    // none is left it hides the text and grants the car. With no due time stored the wait starts
    // now: it stores a due time 6 hours ahead.
    void GtrGiftTimeCountDown(engine::Text& text, bool isMain);
    // Grants the gift car, the fifth of the catalogue, once a garage model is shown; nothing while
    // none is, nor when the catalogue has no fifth car (logged once).
    void GetGtrGift();

    // A countdown of whole seconds: "mm:ss" with isNeedHour, else "hh:mm" (hours below 10 padded).
    static std::string UpdateTime(int inputTime, bool isNeedHour);
    // The display routines of the reward screens; each tween ends with its text or image.
    // Counts from oldValue to newValue over a second as "n/count", with the progress sound.
    engine::Tween TextAnimtion(int oldValue, int newValue, engine::Text& textState, const std::string& count);
    // Sets the fill to starvalue and moves it to endvalue over duration seconds.
    engine::Tween DoProgress(engine::Image& image, float starvalue, float endvalue, float duration);
    // Counts from _oldnum to _newnum over 0.4 s, showing the whole part.
    engine::Tween DigitalAnimation(int _newnum, int _oldnum, engine::Text& _text);

private:
    GameManagerEX() = default;
    void Init();

    enum class ResultRoutine
    {
        Success,
        Fail,
        Endless,
        Tutorial
    };
    void SendCrashEvents(const std::string& label);
    void SendTimeLeftEvents(const std::string& label);
    int AwardStars(const std::string& label);
    void UnlockAfterWin(bool hadRecord);
    void GrantFirstClear(bool hadRecord);
    void StartResultRoutine(ResultRoutine routine);
    void EndResultRoutine(ResultRoutine routine);
    void OpenGarageScreen(BackMainType backMainType);
    float CarRating();
    std::string RaceLabel();

    void LoadProfile();
    void FirstRunCreation();
    void RepairAgainstData();
    void RepairStoredIndices();
    void RestoreCarLevels();
    void SetAside(const std::string& text);
    void UpdateNowTime(const engine::DateTime& today);
    int StoredIndex(const char* key, int upper);
    bool IsBossLevel(int chapterid, int levelid) const;
    void ArmTutorialFlags(int chapter, int groupId);
    const LevelData& RequireLevelData() const;

    static inline std::unique_ptr<GameManagerEX> _instance;
    static inline std::mutex _lock;

    bool _hasProfile = false;
    bool _holdProfile = false; // nowhere left to keep a bad profile aside: never overwrite it
    std::string _loadedText;   // the profile as read, kept aside if a repair needs it later
    bool _loadedTextAside = false;
    std::string _profileText; // written over at each save, keeping its capacity
    engine::EventHandle _loginHandle;
    bool _giftCarMissingLogged = false;
    RaceOutcome _race;                        // the race the result flow is handling
    bool _raceWon = false;                    // and how it ended, for the race-finished popup
    std::uint64_t _handledRaceId = 0;         // the last race handed over
    TimerManager::DelayHandle _resultRoutine; // the wait before the result screen
};
