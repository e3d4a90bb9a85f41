#pragma once
// The saved profile: coins, the level and chapter frontier, oil with its recovery stamp, the owned
// cars with their levels and the result of every won level. Stored under "PlayerData" as one
// compact JSON object whose keys are the fields in declaration order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One owned car: its catalogue id, star level and the four property levels (all 1-based).
class CarBounghtItem
{
public:
    int id = 0;
    int carLevel = 0;
    int acceleraLevel = 0;
    int maxSpeedLevel = 0;
    int nitrogenLevel = 0;
    int shieldlevel = 0;

    CarBounghtItem() = default;
    explicit CarBounghtItem(int id) : id(id) {}
    CarBounghtItem(int id, int carLevel, int acceleraLevel, int maxSpeedLevel, int nitrogenLevel, int shieldlevel)
        : id(id), carLevel(carLevel), acceleraLevel(acceleraLevel), maxSpeedLevel(maxSpeedLevel),
          nitrogenLevel(nitrogenLevel), shieldlevel(shieldlevel)
    {}

    bool operator==(const CarBounghtItem&) const = default;
};

// One won level and which of its two extra tasks some win achieved (1) or not (0).
class LevalData
{
public:
    int chapter = 0;
    int id = 0; // the level's number within its chapter
    int task1 = 0;
    int task2 = 0;

    LevalData() = default;
    LevalData(int chapter, int id, int task1, int task2) : chapter(chapter), id(id), task1(task1), task2(task2) {}

    bool operator==(const LevalData&) const = default;
};

class PlayerData
{
public:
    // Longer lists than these cannot come from play; the rest of such a list is dropped on load.
    static constexpr std::size_t MAX_BOUGHT_CARS = 100;
    static constexpr std::size_t MAX_LEVEL_DATAS = 2000;

    int gold = 0;
    int lastUnlockLevel = 0;
    int lastUnlockChapter = 0;
    int carAddLife = 0;
    int playerExp = 0;
    int energy = 0;
    std::int64_t LastRecoveryEnergyTime = 0; // whole seconds since 1970-01-01 00:00 UTC
    std::vector<CarBounghtItem> boughtCars;  // in the order acquired, one per car id
    std::vector<LevalData> levelDatas;       // in the order of the first win

    bool operator==(const PlayerData&) const = default;

    // The profile as compact JSON, written over `out` (whose capacity is kept, so that a save made
    // at every coin costs no allocation).
    void WriteJson(std::string& out) const;
    std::string ToJson() const;

    // Reads a saved profile. Empty, with `error` set, when the text is not a JSON object. Otherwise
    // every part that can be read: a part of the wrong type or out of range is dropped or clamped,
    // and each such repair is described in `repairs` ("boughtCars[2].id: ...").
    static std::optional<PlayerData> FromJson(std::string_view text, std::vector<std::string>& repairs,
                                              std::string& error);
};
