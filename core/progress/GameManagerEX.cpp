/*
 * Keeps the player's progress: a profile held in memory and stored as one JSON text, beside
 * separate keys for selections and counters. Creating the singleton loads the profile; Build then
 * creates one if needed, fits it to the level data and car catalogue, runs the day check and
 * passes the car levels on. Coin and oil changes alter playerData, save it, flush, and then raise
 * their event. Profile text that cannot be read or needs repair is first copied under another key,
 * and if that fails, saving is held off.
 */
#include "core/progress/GameManagerEX.h"

#include "core/config/ConfigError.h"
#include "core/config/ContentManager.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

// The instance sits in a static, so its reset is registered here; the next call of Instance loads
// the profile from the store again.
static engine::StaticReset s_reset([] { GameManagerEX::ClearToNull(); });

using Name = PlayerPrefsName;

namespace {

engine::Clock& Clock()
{
    return engine::Runtime::Current().clock();
}

std::int64_t NowStamp()
{
    return Clock().UnixSeconds();
}

// A file time counts ticks of 100 ns, 10,000,000 to the second, so two hours are 72,000,000,000
// ticks.
constexpr std::int64_t TICKS_PER_HOUR = 3600LL * 10000000LL;
// Longer than any oil recovery could need; keeps the arithmetic on absurd stamps in range.
constexpr std::int64_t MAX_ELAPSED_SECONDS = 1LL << 40;

// A stamp in the future gives a negative result, which callers have to handle. A stamp far in the
// past is capped before the subtraction, which could otherwise overflow near the lowest 64-bit
// value.
std::int64_t SecondsSince(std::int64_t stamp, std::int64_t now)
{
    if (stamp < now - MAX_ELAPSED_SECONDS)
        return MAX_ELAPSED_SECONDS;
    return now - stamp;
}

::CarConfigSum* Catalogue()
{
    return CarManager::Instance()->CarConfigSum.get();
}

} // namespace

// ---- lifecycle ----

GameManagerEX* GameManagerEX::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
        std::unique_ptr<GameManagerEX> created(new GameManagerEX());
        // Runs with _lock held and _instance still empty, so nothing reached from Init may call
        // Instance, or it would wait on the same mutex. If Init throws, _instance stays empty and
        // the next call starts over.
        created->Init();
        _instance = std::move(created);
    }
    return _instance.get();
}

void GameManagerEX::ClearToNull()
{
    _instance.reset();
}

void GameManagerEX::Init()
{
    LoadProfile();
}

// Each early return leaves playerData at its defaults and _hasProfile false, which Build takes as
// the sign to create a profile. A missing key or an empty text passes quietly; a number or
// unreadable JSON is logged and set aside first.
void GameManagerEX::LoadProfile()
{
    engine::KeyValueStore& store = ProgressStore::Store();
    playerData = PlayerData{};
    _hasProfile = false;
    // Looks at the stored variant itself, so that a number under this key can be told from a
    // missing profile and kept.
    auto it = store.Values().find(PLAY_DATA);
    if (it == store.Values().end())
        return;
    const std::string* text = std::get_if<std::string>(&it->second);
    if (!text) {
        const std::string shown = std::holds_alternative<int>(it->second) ? std::to_string(std::get<int>(it->second))
                                                                          : std::to_string(std::get<float>(it->second));
        engine::Log::Error("PlayerData: holds the number " + shown + ", not a profile; a new profile will be created");
        SetAside(shown);
        return;
    }
    if (text->empty())
        return;
    // Kept after parsing because RepairAgainstData may still change the profile and then needs the
    // text as it was read.
    _loadedText = *text;
    std::vector<std::string> repairs;
    std::string error;
    auto data = PlayerData::FromJson(*text, repairs, error);
    if (!data) {
        engine::Log::Error("PlayerData: the saved profile cannot be read (" + error +
                           "); a new profile will be created");
        SetAside(*text);
        _loadedTextAside = true;
        return;
    }
    playerData = std::move(*data);
    _hasProfile = true;
    // The profile is usable but no longer matches its text, so the text is copied before a later
    // Save replaces it.
    if (!repairs.empty()) {
        for (const std::string& repair : repairs)
            engine::Log::Error("PlayerData: " + repair);
        SetAside(*text);
        _loadedTextAside = true;
    }
}

// Tries the plain aside key, then the same key with 1, 2 and so on, up to MAX_ASIDE_COPIES keys.
// An equal copy ends the search, so the same damaged text takes one slot however often it is read,
// and a slot holding something else is passed over, not overwritten. With no slot left, or a write
// that fails, _holdProfile makes Save refuse.
void GameManagerEX::SetAside(const std::string& text)
{
    engine::KeyValueStore& store = ProgressStore::Store();
    for (int i = 0; i < MAX_ASIDE_COPIES; ++i) {
        const std::string key = i == 0 ? std::string(PLAY_DATA_ASIDE) : PLAY_DATA_ASIDE + std::to_string(i);
        if (store.HasKey(key)) {
            if (store.GetString(key) == text) {
                engine::Log::Error("PlayerData: the profile as read is kept under \"" + key + "\"");
                return;
            }
            continue;
        }
        store.SetString(key, text);
        // Reading the copy back confirms that it was stored; until then the original must not be
        // given up.
        if (store.GetString(key) != text)
            break;
        ProgressStore::Flush();
        engine::Log::Error("PlayerData: the profile as read is kept under \"" + key + "\"");
        return;
    }
    engine::Log::Error("PlayerData: the profile as read cannot be kept aside; it will not be overwritten");
    _holdProfile = true;
}

// The order matters: the profile has to exist before it is repaired, and the car levels have to be
// within range before RestoreCarLevels hands them to CarManager.
void GameManagerEX::Build()
{
    ProgressStore::Batch batch;
    // Faults in the catalogue are only logged; the build goes on with the cars as they are.
    if (const ::CarConfigSum* cars = Catalogue()) {
        for (const std::string& fault : cars->Check(&ContentManager::Instance()->DicCarPropertyContents()))
            engine::Log::Error("CarConfigSum: " + fault);
    }

    // Either sign leads to FirstRunCreation, which keeps a profile that was loaded. A lost
    // first-run flag therefore does not wipe progress.
    const bool firstIn = PlayerPrefsTools::IsFirstIn();
    if (firstIn || !_hasProfile) {
        if (!firstIn)
            engine::Log::Error("PlayerData: no readable profile after the first run; creating a new one");
        FirstRunCreation();
        PlayerPrefsTools::SetIsFirstIn(false);
    }
    RepairAgainstData();
    RepairStoredIndices();

    EveryDayNeedRefrashTime::Instance();
    // Has to come before IsNewDay, which raises this event and then records the date; a later
    // subscriber would miss that day's reset. The handle test keeps a second Build from
    // subscribing twice.
    if (!_loginHandle)
        _loginHandle = HandelForLogin.Subscribe([] { EveryDayNeedRefrashTime::Instance()->ResetOperationParam(); });
    IsNewDay();
    UnlockVideoCar();
    isTrailCar = false;
    isClearTrailCar = false;
    isShowShopTipHint = true;
    IsGiveGtrGift = true;
    RestoreCarLevels();

    // These two chest counters are set on every Build, not just on a new day.
    ResetChestALLTime();
    RestOpenChestTime();
}

void GameManagerEX::FirstRunCreation()
{
    // The flag says first run but a profile was read, so it is written back unchanged and the
    // starting gifts below are skipped.
    if (_hasProfile) {
        Save();
        return;
    }
    playerData = PlayerData{};
    // UnlockLevel reads lastUnlockChapter for its boss and tutorial steps, so here they see the
    // default of the fresh PlayerData; the current chapter is set only afterwards.
    UnlockLevel(CurLevel());
    playerData.lastUnlockChapter = CurLevelChapter();
    Save();
    SetNowVideoCarGiftTime(FIRST_RUN_GIFT_VIDEOS);
    if (::CarConfigSum* cars = Catalogue()) {
        for (CarConfig& car : cars->carConfigs) {
            // Caught per car, so one car with a configuration fault does not stop the others from
            // getting their starting levels.
            try {
                CarManager::Instance()->SetCarLevels(car, car.baseStat.carLevel, 1, 1, 1, 1);
            } catch (const ConfigError& e) {
                engine::Log::Error(std::string("CarConfigSum: ") + e.what());
            }
        }
    }
    // Adds to the default count of the fresh PlayerData and saves at once, which is before the
    // recovery stamp is set; the stamp therefore needs the second Save below.
    ModifyEnergy(GameConfig::MAX_ENERGY_COUNT);
    playerData.LastRecoveryEnergyTime = NowStamp();
    Save();
    // Lets a later Build on this instance see the new profile and not create another.
    _hasProfile = true;
}

// Fits the profile to the loaded data: drops unknown cars, limits their levels and pulls the
// frontier back. A part whose data is absent or empty is skipped, so a profile is not cut down for
// want of data. When nothing had to change, nothing is saved.
void GameManagerEX::RepairAgainstData()
{
    std::vector<std::string> repairs;
    if (const ::CarConfigSum* cars = Catalogue(); cars && !cars->carConfigs.empty()) {
        const int count = int(cars->carConfigs.size());
        // Car ids are positions in carConfigs counted from 1, so with 12 cars id 13 is dropped.
        // This has to run before the loop below, which indexes the catalogue by id - 1.
        std::erase_if(playerData.boughtCars, [&](const CarBounghtItem& item) {
            if (item.id <= count)
                return false;
            repairs.push_back("boughtCars: car " + std::to_string(item.id) + " is not in the catalogue of " +
                              std::to_string(count) + " cars; dropped");
            return true;
        });
        const auto& rows = ContentManager::Instance()->DicCarPropertyContents();
        for (CarBounghtItem& item : playerData.boughtCars) {
            const CarConfig& car = cars->carConfigs[std::size_t(item.id - 1)];
            const std::string where = "boughtCars car " + std::to_string(item.id) + ": ";
            // The highest level is the length of the matching list: with 5 entries a stored 9
            // becomes 5 and a stored 0 becomes 1. An empty list still allows level 1, as
            // std::clamp needs an upper bound no lower than the lower one.
            auto clamp = [&](const char* field, int& level, std::size_t top) {
                const int clamped = std::clamp(level, 1, std::max(1, int(top)));
                if (clamped != level)
                    repairs.push_back(where + field + " " + std::to_string(level) + " is beyond " +
                                      std::to_string(top) + "; set to " + std::to_string(clamped));
                level = clamped;
            };
            clamp("carLevel", item.carLevel, car.carCeilings.size());
            // Without a property row there is no bound for the four part levels, so they stay as
            // stored.
            auto row = rows.find(item.id);
            if (row == rows.end())
                continue;
            clamp("acceleraLevel", item.acceleraLevel, row->second.carAccelerationNumInts.size());
            clamp("maxSpeedLevel", item.maxSpeedLevel, row->second.carHighSpeedNumInts.size());
            clamp("nitrogenLevel", item.nitrogenLevel, row->second.carNitrogenNumInts.size());
            clamp("shieldlevel", item.shieldlevel, row->second.carShelidNumInts.size());
        }
    }
    if (curLevelData && !curLevelData->levelChapters.empty()) {
        const int chapters = int(curLevelData->levelChapters.size());
        if (playerData.lastUnlockChapter > chapters) {
            repairs.push_back("lastUnlockChapter " + std::to_string(playerData.lastUnlockChapter) + " is beyond the " +
                              std::to_string(chapters) + " chapters; set to " + std::to_string(chapters));
            playerData.lastUnlockChapter = chapters;
        }
        // The chapter was limited just above, so GetSumLevel finds it; the inner max covers a
        // profile with no chapter unlocked, which would make GetChapter throw. The outer max keeps
        // level 1 for a chapter without levels.
        const int levels = std::max(1, GetSumLevel(std::max(1, playerData.lastUnlockChapter)));
        if (playerData.lastUnlockLevel > levels) {
            repairs.push_back("lastUnlockLevel " + std::to_string(playerData.lastUnlockLevel) + " is beyond the " +
                              std::to_string(levels) + " levels of its chapter; set to " + std::to_string(levels));
            playerData.lastUnlockLevel = levels;
        }
    }
    if (repairs.empty())
        return;
    for (const std::string& repair : repairs)
        engine::Log::Error("PlayerData: " + repair);
    // Has to come before Save, which replaces the text in the store. A text already copied by
    // LoadProfile is not copied again, and a profile created without any earlier text has nothing
    // to keep.
    if (!_loadedText.empty() && !_loadedTextAside) {
        SetAside(_loadedText);
        _loadedTextAside = true;
    }
    Save();
    ProgressStore::Flush();
}

// Reads a selection counted from 1, with 1 for a missing key, and writes nothing back. An upper of
// 0 means the bound is unknown, so only the lower limit holds. With upper 8, a stored 11 reads as
// 8 and a stored -2 as 1.
int GameManagerEX::StoredIndex(const char* key, int upper)
{
    const int stored = ProgressStore::Store().GetInt(key, 1);
    return upper > 0 ? std::clamp(stored, 1, upper) : std::max(stored, 1);
}

void GameManagerEX::RepairStoredIndices()
{
    engine::KeyValueStore& store = ProgressStore::Store();
    // The getters already limit what they return; this writes the limited value back. A missing
    // key stays missing, and since the store is written directly, onChangeCurLevel is not raised.
    auto repair = [&](const char* key, int value) {
        if (store.HasKey(key) && store.GetInt(key, 1) != value) {
            engine::Log::Warning(std::string("store: \"") + key + "\" " + std::to_string(store.GetInt(key, 1)) +
                                 " does not exist; set to " + std::to_string(value));
            store.SetInt(key, value);
        }
    };
    repair(CUR_LEVEL_CHAPTER, CurLevelChapter());
    repair(CUR_LEVEL_KEY, CurLevel());
    repair(USE_VEHICLE_KEY, CurUseVehicle());
}

// Copies the levels of owned cars from the profile into the catalogue entries; cars not owned are
// left alone. A configuration fault is logged for its car and the loop goes on.
void GameManagerEX::RestoreCarLevels()
{
    ::CarConfigSum* cars = Catalogue();
    if (!cars)
        return;
    for (CarConfig& car : cars->carConfigs) {
        const CarBounghtItem* item = GetBoughtCar(car.carId);
        if (!item)
            continue;
        try {
            CarManager::Instance()->SetCarLevels(car, item->carLevel, item->acceleraLevel, item->maxSpeedLevel,
                                                 item->nitrogenLevel, item->shieldlevel);
        } catch (const ConfigError& e) {
            engine::Log::Error(std::string("CarConfigSum: ") + e.what());
        }
    }
}

// Puts the profile into the store without flushing, so callers follow up with
// ProgressStore::Flush. While _holdProfile is set, changes to playerData live only in memory.
void GameManagerEX::Save()
{
    if (_holdProfile) {
        engine::Log::Error("PlayerData: not saved, so that the unreadable profile in the store is not lost");
        return;
    }
    playerData.WriteJson(_profileText);
    ProgressStore::Store().SetString(PLAY_DATA, _profileText);
}

// ---- coins and oil ----

bool GameManagerEX::ModifyGold(int num)
{
    // Added in long long so the sum cannot wrap before the range tests. With 50 coins held, a num
    // of -80 gives -30: the call returns false and neither the coins nor the store change.
    const long long result = (long long)playerData.gold + num;
    if (result < 0) {
        engine::Log::Warning("coins: " + std::to_string(-num) + " asked, " + std::to_string(playerData.gold) +
                             " held; refused");
        return false;
    }
    if (result > INT_MAX) {
        engine::Log::Error("coins: adding " + std::to_string(num) + " would overflow; refused");
        return false;
    }
    playerData.gold = int(result);
    Save();
    ProgressStore::Flush();
    // Raised after the save, so a listener reading the coins finds the new total both in memory
    // and in the store.
    OnChangeCoin.Raise();
    return true;
}

bool GameManagerEX::ModifyEnergy(int num)
{
    // No lower bound: a start is never refused for want of oil, it runs the count below 0 and the
    // regain counts up from there.
    const long long result = (long long)playerData.energy + num;
    if (result < INT_MIN || result > INT_MAX) {
        engine::Log::Warning("oil: " + std::to_string(num) + " on " + std::to_string(playerData.energy) + " refused");
        return false;
    }
    playerData.energy = int(result);
    Save();
    ProgressStore::Flush();
    OnChangeEnergy.Raise();
    return true;
}

// Cuts a value above the full stock down to it but sets no lower limit. It saves and flushes even
// when the count stays the same; the event depends on whether the value asked for differs from the
// old count.
void GameManagerEX::SetEnergy(int value)
{
    const bool changed = value != playerData.energy;
    if (changed)
        playerData.energy = std::min(value, GameConfig::MAX_ENERGY_COUNT);
    Save();
    ProgressStore::Flush();
    if (changed)
        OnChangeEnergy.Raise();
}

void GameManagerEX::CheckEnergyRecovery()
{
    const std::int64_t now = NowStamp();
    const std::int64_t start = playerData.LastRecoveryEnergyTime;
    if (start > now) {
        // The clock went back: start the period again from now.
        playerData.LastRecoveryEnergyTime = now;
        Save();
        ProgressStore::Flush();
        return;
    }
    // Only whole periods pay. If a period were 600 s, 1500 s would give 2 units and move the stamp
    // by 1200 s, so the other 300 s still count towards the next unit.
    const std::int64_t units = SecondsSince(start, now) / GameConfig::RECOVERY_ENERGY_TIME;
    if (playerData.energy + units < GameConfig::MAX_ENERGY_COUNT) {
        // The oil and the stamp move together in one save, so a crash can never pay a period twice.
        playerData.energy += int(units);
        playerData.LastRecoveryEnergyTime = start + units * GameConfig::RECOVERY_ENERGY_TIME;
        Save();
        ProgressStore::Flush();
        OnChangeEnergy.Raise();
        return;
    }
    // The stock is full from here on, so time left over is dropped by moving the stamp to now. The
    // max keeps a count already above full as it is.
    const bool changed = playerData.energy < GameConfig::MAX_ENERGY_COUNT;
    playerData.energy = std::max(playerData.energy, GameConfig::MAX_ENERGY_COUNT);
    playerData.LastRecoveryEnergyTime = now;
    Save();
    ProgressStore::Flush();
    if (changed)
        OnChangeEnergy.Raise();
}

// Returns false with cutDown at 0 when the stock is full and no recovery is running; otherwise
// cutDown gets the seconds to the next unit.
bool GameManagerEX::TryGetNextRecoveryEnergyCutDownTime(int& cutDown)
{
    cutDown = 0;
    if (playerData.energy >= GameConfig::MAX_ENERGY_COUNT)
        return false;
    const std::int64_t elapsed = SecondsSince(playerData.LastRecoveryEnergyTime, NowStamp());
    // A stamp in the future counts as no time elapsed, so the countdown shows one full period and
    // not more.
    const std::int64_t left = GameConfig::RECOVERY_ENERGY_TIME - std::max<std::int64_t>(elapsed, 0);
    // More than a period has passed, so the due oil is paid now. This call still returns true with
    // cutDown at 0, and the next one gives the new remainder.
    if (left < 0)
        CheckEnergyRecovery();
    else
        cutDown = int(left);
    return true;
}

void GameManagerEX::WhenEnergyReduce()
{
    engine::Log::Info("oil recovery stamp: " + std::to_string(playerData.LastRecoveryEnergyTime));
    // Expects the spent unit to be off the count already. At any other count the stamp stays, so a
    // recovery period already running is not started over.
    if (playerData.energy != GameConfig::MAX_ENERGY_COUNT - 1)
        return;
    // The first unit spent from a full stock starts its recovery period now.
    playerData.LastRecoveryEnergyTime = NowStamp();
    Save();
    ProgressStore::Flush();
}

// ---- current selection ----

int GameManagerEX::CurLevelChapter()
{
    return StoredIndex(CUR_LEVEL_CHAPTER, curLevelData ? int(curLevelData->levelChapters.size()) : 0);
}

// Stored as given and not flushed; CurLevelChapter limits the value when it is read.
void GameManagerEX::SetCurLevelChapter(int chapter)
{
    ProgressStore::Store().SetInt(CUR_LEVEL_CHAPTER, chapter);
}

// The bound comes from the current chapter, so one stored level can read differently after a
// chapter change: a stored 9 reads as 6 in a chapter of 6 levels.
int GameManagerEX::CurLevel()
{
    int levels = 0;
    if (curLevelData) {
        const int chapter = CurLevelChapter();
        // With an empty chapter list CurLevelChapter has no upper bound, so the index has to be
        // tested here.
        if (chapter <= int(curLevelData->levelChapters.size()))
            levels = int(curLevelData->levelChapters[std::size_t(chapter - 1)].levels.size());
    }
    return StoredIndex(CUR_LEVEL_KEY, levels);
}

// The event carries the level as given, while CurLevel limits it on reading. The store is not
// flushed here.
void GameManagerEX::SetCurLevel(int level)
{
    ProgressStore::Store().SetInt(CUR_LEVEL_KEY, level);
    onChangeCurLevel.Raise(level);
}

int GameManagerEX::CurUseVehicle()
{
    const ::CarConfigSum* cars = Catalogue();
    return StoredIndex(USE_VEHICLE_KEY, cars ? int(cars->carConfigs.size()) : 0);
}

void GameManagerEX::SetCurUseVehicle(int carId)
{
    ProgressStore::Store().SetInt(USE_VEHICLE_KEY, carId);
}

// Null when the selected car is not owned.
CarBounghtItem* GameManagerEX::CurVehicle()
{
    return GetBoughtCar(CurUseVehicle());
}

LevalData* GameManagerEX::CurlevalData()
{
    return GetLevalData(CurLevelChapter(), CurLevel());
}

int GameManagerEX::PlayerExp()
{
    return ProgressStore::Store().GetInt(PLAYER_EXP_KEY, 0);
}

void GameManagerEX::SetPlayerExp(int value)
{
    ProgressStore::Store().SetInt(PLAYER_EXP_KEY, value);
}

// Until a time is stored this gives the present moment, different on each call, and does not store
// it.
std::int64_t GameManagerEX::FirstStartTime()
{
    return ProgressStore::GetFileTime(FIRST_START_TIME_KEY).value_or(Clock().UtcFileTime());
}

void GameManagerEX::SetFirstStartTime(std::int64_t utcFileTime)
{
    // The first stored time wins; later calls change nothing.
    if (!ProgressStore::GetFileTime(FIRST_START_TIME_KEY))
        ProgressStore::SetFileTime(FIRST_START_TIME_KEY, utcFileTime);
}

// Without a stored time the end is counted from the moment of the call, so it keeps moving ahead
// until SetGtrGiftTime fixes it.
std::int64_t GameManagerEX::GtrGiftTime()
{
    return ProgressStore::GetFileTime(Name::CarGiftTimeGTR)
        .value_or(Clock().UtcFileTime() + GIFT_DEFAULT_HOURS * TICKS_PER_HOUR);
}

void GameManagerEX::SetGtrGiftTime(std::int64_t utcFileTime)
{
    ProgressStore::SetFileTime(Name::CarGiftTimeGTR, utcFileTime);
}

// ---- level data ----

const LevelData& GameManagerEX::RequireLevelData() const
{
    if (!curLevelData)
        throw ConfigError("GameManagerEX: the level data is not loaded");
    return *curLevelData;
}

// Ids count from 1, so chapter 3 is levelChapters[2]. Level data that is not loaded throws
// ConfigError and an id out of range throws std::out_of_range, so callers with an unsure id test
// it first.
const LevelChapter& GameManagerEX::GetChapter(int chapterid) const
{
    const LevelData& data = RequireLevelData();
    if (chapterid < 1 || chapterid > int(data.levelChapters.size()))
        throw std::out_of_range("LevelData: no chapter " + std::to_string(chapterid) + " (there are " +
                                std::to_string(data.levelChapters.size()) + ")");
    return data.levelChapters[std::size_t(chapterid - 1)];
}

const Level& GameManagerEX::GetLevel(int chapterid, int levelid) const
{
    const LevelChapter& chapter = GetChapter(chapterid);
    if (levelid < 1 || levelid > int(chapter.levels.size()))
        throw std::out_of_range("LevelData: chapter " + std::to_string(chapterid) + " has no level " +
                                std::to_string(levelid) + " (there are " + std::to_string(chapter.levels.size()) + ")");
    return chapter.levels[std::size_t(levelid - 1)];
}

int GameManagerEX::GetSumLevel(int chapterid) const
{
    return int(GetChapter(chapterid).levels.size());
}

// ---- frontier ----

bool GameManagerEX::IsBossLevel(int chapterid, int levelid) const
{
    if (!curLevelData || chapterid < 1 || chapterid > int(curLevelData->levelChapters.size()))
        return false;
    const auto& levels = curLevelData->levelChapters[std::size_t(chapterid - 1)].levels;
    return levelid >= 1 && levelid <= int(levels.size()) &&
           levels[std::size_t(levelid - 1)].levelType == LevelType::Boss;
}

// Moves the frontier to a level of the chapter in lastUnlockChapter. When a chapter opens,
// UnlockChapter has to come first if the boss and tutorial steps are to see the new chapter.
void GameManagerEX::UnlockLevel(int groupId)
{
    ProgressStore::Batch batch;
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(1);
    // Level 1 of a chapter ends with the animation flag at 0, any other level with 1.
    if (groupId == 1)
        PlayerPrefsTools::SetIsPlayLevelUnlockAnim(0);
    playerData.lastUnlockLevel = groupId;
    const int chapter = playerData.lastUnlockChapter;
    if (chapter > 0) {
        // Looks at the level just before the new frontier: unlocking level 8 tests level 7 of the
        // same chapter.
        if (groupId > 1 && IsBossLevel(chapter, groupId - 1)) {
            PlayerPrefsTools::SetRecentBossChapter(chapter);
            PlayerPrefsTools::SetRecentBossLevelId(groupId - 1);
        } else if (chapter > 1 && groupId == 1 && curLevelData &&
                   chapter - 1 <= int(curLevelData->levelChapters.size()) &&
                   IsBossLevel(chapter - 1, GetSumLevel(chapter - 1))) {
            // For level 1 the level before is the last one of the previous chapter: opening
            // chapter 3 after a chapter of 10 levels records chapter 2, level 10, if that is a
            // boss.
            PlayerPrefsTools::SetRecentBossChapter(chapter - 1);
            PlayerPrefsTools::SetRecentBossLevelId(GetSumLevel(chapter - 1));
        }
    }
    ArmTutorialFlags(chapter, groupId);
    Save();
    ProgressStore::Flush();
}

// Goes by the level just unlocked, not the one just passed, and only arms flags; it clears none. A
// pair without a branch arms nothing.
void GameManagerEX::ArmTutorialFlags(int chapter, int groupId)
{
    using Tools = PlayerPrefsTools;
    switch (chapter) {
    case 1:
        if (groupId == 2) {
            Tools::SetIsFirstShowLevelTutorial(true);
            Tools::SetIsFirstGetCoinsTutorial(true);
        } else if (groupId == 3 || groupId == 6) {
            Tools::SetIsFirstShowLevelTutorial(true);
        } else if (groupId == 4) {
            Tools::SetIsFirstShowLevelTutorial(true);
            Tools::SetIsFirstAmbulanceGuide(true);
            Tools::SetIsAgainSynthesisVehicleTutorial(true);
        } else if (groupId == 5) {
            Tools::SetIsVehicleGiftTutorial(true);
            Tools::SetIsAgainMeetJapanTeamTutorial(true);
        }
        break;
    case 2:
        if (groupId == 1) {
            // In chapters 2 to 5 the number passed here is the chapter itself.
            Tools::SetUnlockNewRegionTutorial(2);
            Tools::SetIsFirstShowLevelTutorial(true);
        } else if (groupId == 3 || groupId == 6) {
            Tools::SetIsFirstShowLevelTutorial(true);
        } else if (groupId == 5) {
            Tools::SetIsFirstShowLevelTutorial(true);
            Tools::SetIsFirstUnlockEndlessMode(true);
        } else if (groupId == 7) {
            // The judge numbers rise with the frontier: 1 at chapter 2 level 7, 2 at 3/1, 3 at 3/5
            // and 4 at 4/1.
            Tools::SetPassBossJudgeTutorial(1);
        } else if (groupId == 10) {
            Tools::SetPrepareBossLevelTutorial(1);
        }
        break;
    case 3:
        if (groupId == 1) {
            Tools::SetPassBossJudgeTutorial(2);
            Tools::SetUnlockNewRegionTutorial(3);
        } else if (groupId == 4) {
            Tools::SetPrepareBossLevelTutorial(2);
        } else if (groupId == 5) {
            Tools::SetPassBossJudgeTutorial(3);
        } else if (groupId == 10) {
            Tools::SetPrepareBossLevelTutorial(3);
        }
        break;
    case 4:
        if (groupId == 1) {
            Tools::SetPassBossJudgeTutorial(4);
            Tools::SetUnlockNewRegionTutorial(4);
            Tools::SetIsFirstShowLevelTutorial(true);
        }
        break;
    case 5:
        if (groupId == 1) {
            Tools::SetUnlockNewRegionTutorial(5);
            Tools::SetIsFirstShowLevelTutorial(true);
        }
        break;
    case 6:
    case 7:
        if (groupId == 1)
            Tools::SetIsFirstShowLevelTutorial(true);
        break;
    default:
        break;
    }
}

// Leaves lastUnlockLevel alone, so it still holds the level reached in the old chapter until
// UnlockLevel is called.
void GameManagerEX::UnlockChapter(int chapterid)
{
    playerData.lastUnlockChapter = chapterid;
    Save();
    ProgressStore::Flush();
}

// ---- level records and stars ----

LevalData* GameManagerEX::GetLevalData(int chapterid, int levelid)
{
    // Null when the level has no record. The pointer leads into the levelDatas vector, so adding a
    // record can invalidate it.
    auto it = std::find_if(playerData.levelDatas.begin(), playerData.levelDatas.end(),
                           [&](const LevalData& l) { return l.id == levelid && l.chapter == chapterid; });
    return it == playerData.levelDatas.end() ? nullptr : &*it;
}

// A task mark goes from 0 to 1 and not back, so a replay that misses a task keeps the earlier
// mark. Nothing is saved here; the caller has to call Save.
LevalData& GameManagerEX::UnlockTaskTarget(int chapterid, int levelid, int taskone, int tasktwo)
{
    // Keeps each mark at 0 or 1, because GetTotalStar adds them up as stars.
    taskone = std::clamp(taskone, 0, 1);
    tasktwo = std::clamp(tasktwo, 0, 1);
    if (LevalData* record = GetLevalData(chapterid, levelid)) {
        if (record->task1 == 0)
            record->task1 = taskone;
        if (record->task2 == 0)
            record->task2 = tasktwo;
        return *record;
    }
    return playerData.levelDatas.emplace_back(chapterid, levelid, taskone, tasktwo);
}

// A recorded level is worth one star plus its task marks, one without a record nothing. Records
// with marks 1, 0 and 1, 1 beside an unrecorded level give 2 + 3 + 0 = 5.
int GameManagerEX::GetTotalStar(int chapterid)
{
    int stars = 0;
    const int levels = GetSumLevel(chapterid);
    for (int level = 1; level <= levels; ++level)
        if (const LevalData* record = GetLevalData(chapterid, level))
            stars += 1 + record->task1 + record->task2;
    return stars;
}

// Counts what the chapter can give according to the level data, not what the player holds: a level
// with 2 extra tasks counts 3.
int GameManagerEX::GetHaveTotalStar(int chapterid) const
{
    int stars = 0;
    for (const Level& level : GetChapter(chapterid).levels)
        stars += 1 + int(level.extraTasks.size());
    return stars;
}

int GameManagerEX::GetTotalStar()
{
    int stars = 0;
    const auto& chapters = RequireLevelData().levelChapters;
    // ChapterID is used as a position counted from 1. One outside the list is passed over, since
    // GetChapter would throw and the whole sum would be lost.
    for (const LevelChapter& chapter : chapters)
        if (chapter.ChapterID >= 1 && chapter.ChapterID <= int(chapters.size()))
            stars += GetTotalStar(chapter.ChapterID);
    return stars;
}

int GameManagerEX::GetHaveTotalStar() const
{
    int stars = 0;
    const auto& chapters = RequireLevelData().levelChapters;
    for (const LevelChapter& chapter : chapters)
        if (chapter.ChapterID >= 1 && chapter.ChapterID <= int(chapters.size()))
            stars += GetHaveTotalStar(chapter.ChapterID);
    return stars;
}

// ---- owned cars ----

CarBounghtItem* GameManagerEX::GetBoughtCar(int carId)
{
    // The pointer leads into the boughtCars vector, so it must not be kept across Buy, which can
    // move the elements.
    auto it = std::find_if(playerData.boughtCars.begin(), playerData.boughtCars.end(),
                           [&](const CarBounghtItem& c) { return c.id == carId; });
    return it == playerData.boughtCars.end() ? nullptr : &*it;
}

// Returns null for a car already owned or outside the catalogue. No coins are taken here, so
// payment is up to the caller.
CarBounghtItem* GameManagerEX::Buy(CarConfig& carCofig)
{
    if (GetBoughtCar(carCofig.carId))
        return nullptr;
    const ::CarConfigSum* cars = Catalogue();
    if (carCofig.carId < 1 || (cars && carCofig.carId > int(cars->carConfigs.size()))) {
        engine::Log::Error("Buy: car " + std::to_string(carCofig.carId) + " is not in the catalogue");
        return nullptr;
    }
    playerData.boughtCars.emplace_back(carCofig.carId, 1, 1, 1, 1, 1);
    Save();
    // The car is in the saved profile by now, so a configuration fault is only logged and the
    // purchase stands.
    try {
        CarManager::Instance()->SetCarLevels(carCofig, 1, 1, 1, 1, 1);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("CarConfigSum: ") + e.what());
    }
    ProgressStore::Flush();
    return &playerData.boughtCars.back();
}

CarBounghtItem* GameManagerEX::UpCarPro(int id, int carlevel, int acceleralevel, int maxSpeedLevel, int nitrogenLevel,
                                        int shieldlevel)
{
    // Replaces all five levels in memory without checking their range. Saving, and passing the
    // levels on to CarManager, is left to the caller.
    CarBounghtItem* item = GetBoughtCar(id);
    if (!item)
        return nullptr;
    *item = CarBounghtItem(id, carlevel, acceleralevel, maxSpeedLevel, nitrogenLevel, shieldlevel);
    return item;
}

// ---- fragments ----

std::string GameManagerEX::CarDebrisKey(CarDebrisType type)
{
    // The enumerator's name becomes part of the key, so renaming one would cut the player off from
    // the stored count. A value without a name uses its number.
    std::string_view name = engine::EnumName(type);
    return std::string(CarDebris) + (name.empty() ? std::to_string(int(type)) : std::string(name));
}

int GameManagerEX::GetCarDebrisNum(CarDebrisType type) const
{
    // A negative stored count reads as 0.
    return std::max(0, ProgressStore::Store().GetInt(CarDebrisKey(type), 0));
}

void GameManagerEX::SetCarDebrisNum(CarDebrisType type, int value)
{
    ProgressStore::Store().SetInt(CarDebrisKey(type), value);
    ProgressStore::Flush();
}

// ---- counters ----

static void StoreAndFlush(const char* key, int value)
{
    ProgressStore::Store().SetInt(key, value);
    ProgressStore::Flush();
}

int GameManagerEX::NowALLChestTime() const
{
    return ProgressStore::Store().GetInt(Name::ChestSumCount, 0);
}
int GameManagerEX::NowOpenChestTime() const
{
    return ProgressStore::Store().GetInt(Name::OpenChestTime, 0);
}
void GameManagerEX::ResetChestALLTime()
{
    StoreAndFlush(Name::ChestSumCount, 3);
}
void GameManagerEX::RestOpenChestTime()
{
    StoreAndFlush(Name::OpenChestTime, 0);
}
int GameManagerEX::NowVideoCarGiftTime() const
{
    return ProgressStore::Store().GetInt(Name::VehicleGiftVideoTime, 0);
}
void GameManagerEX::SetNowVideoCarGiftTime(int value)
{
    StoreAndFlush(Name::VehicleGiftVideoTime, value);
}
int GameManagerEX::PassLevelStar() const
{
    return ProgressStore::Store().GetInt(Name::PassStarCount, 0);
}
void GameManagerEX::SetPassLevelStar(int value)
{
    StoreAndFlush(Name::PassStarCount, value);
}

// ---- daily reset ----

bool GameManagerEX::IsNewDay()
{
    const engine::DateTime today = Clock().LocalNow();
    engine::KeyValueStore& store = ProgressStore::Store();
    // Any difference counts as a new day, including a clock set back to an earlier date.
    if (store.GetInt(LastLoginDay, 0) == today.day && store.GetInt(LastLoginMonth, 0) == today.month &&
        store.GetInt(LastLoginYear, 0) == today.year)
        return false;
    ProgressStore::Batch batch;
    // The date is recorded after the listeners have run, so if the program stops in between, the
    // next check raises the event again.
    HandelForLogin.Raise();
    // Records the same date that was tested. Reading the clock again could pass midnight and mark
    // a day whose reset was never raised.
    UpdateNowTime(today);
    engine::Log::Info("New Day");
    return true;
}

// Records today without raising HandelForLogin, so IsNewDay then returns false for the rest of the
// day.
void GameManagerEX::UpdateNowTime()
{
    UpdateNowTime(Clock().LocalNow());
}

void GameManagerEX::UpdateNowTime(const engine::DateTime& today)
{
    engine::KeyValueStore& store = ProgressStore::Store();
    store.SetInt(LastLoginDay, today.day);
    store.SetInt(LastLoginMonth, today.month);
    store.SetInt(LastLoginYear, today.year);
    ProgressStore::Flush();
}

// ---- video cars ----

void GameManagerEX::UnlockVideoCar()
{
    ::CarConfigSum* cars = Catalogue();
    if (!cars)
        return;
    const int chapter = playerData.lastUnlockChapter;
    const int level = playerData.lastUnlockLevel;
    const bool chapterKnown = curLevelData && chapter >= 1 && chapter <= int(curLevelData->levelChapters.size());
    // With the chapter unknown, -1 stands in for a last level that no ordinary frontier level
    // matches.
    const int lastLevel = chapterKnown ? GetSumLevel(chapter) : -1;
    for (CarConfig& car : cars->carConfigs) {
        if (GetBoughtCar(car.carId) || !car.isVideoGive || car.UnLockChapter != chapter)
            continue;
        // A car is due when the frontier is one past its unlock level or on the chapter's last
        // level. A car with UnLockLevel 4 is due at 5, and in a chapter of 10 levels also at 10.
        // The second test also reaches a car whose UnLockLevel is the last level, where the
        // chapter has no next one.
        if (level != car.UnLockLevel + 1 && level != lastLevel)
            continue;
        // When several cars are due, the last one in catalogue order stays here, while
        // videoCarStack collects them all.
        CarManager::Instance()->CurUnlockCarConfig = &car;
        // Repeated calls add a car only once. The stack holds pointers into carConfigs, so that
        // vector must not be resized while they are in use.
        if (std::find(videoCarStack.begin(), videoCarStack.end(), &car) == videoCarStack.end())
            videoCarStack.push_back(&car);
        if (isFirstPassCurrentLevel)
            PlayerPrefsTools::SetIsVideoCarShow(1);
    }
}
