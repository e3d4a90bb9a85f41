/*
 * Pairs each level enum with a table of its value names, which the engine's EnumName lookup turns
 * into text. The enum and its table are separate lists, so a new value needs an entry in both. The
 * numbers are written out, so reordering the lines does not change them.
 */
#pragma once
// Kinds that a level is made of: its goal, environment, time of day and type. Data files write
// them by value name.

#include "engine/assets/EnumNames.h"

// Used both for a level's main goal and for each of its extra tasks.
enum class LevelModel
{
    Distance = 0,
    Time = 1,
    Race = 2,
    Overtake = 3,
    Checkpoint = 4,
    Special = 5,
    Point = 6,
    Crash = 7,
    PerfectOvertake = 8,
    UseNitro = 9,
    UseCar = 10,
    NoCrash = 11,
    Segment = 12,
    EndlessMode = 13,
    Combo = 14,
    HitFlyAway = 15,
    KeepSpeed = 16,
    ContinuePassCheckPoint = 17
};

// Its value name is the first half of the race scene's name, as in "Snow_Noon".
enum class LevelEnviorment
{
    City = 0,
    Desert = 1,
    Snow = 2
};

// Its value name is the second half of the scene name, so a new value here asks for further
// scenes.
enum class DayTime
{
    Day = 0,
    Night = 1,
    Morning = 2,
    Noon = 3
};

enum class LevelType
{
    normal = 0,
    Boss = 1
};

// Holds one pair for each of the values 0 to 17. Spelling and case differ between entries:
// "Checkpoint" has a small p, "ContinuePassCheckPoint" a capital one.
template <> struct engine::EnumNames<LevelModel>
{
    static constexpr std::pair<LevelModel, std::string_view> values[] = {
        {LevelModel::Distance, "Distance"},
        {LevelModel::Time, "Time"},
        {LevelModel::Race, "Race"},
        {LevelModel::Overtake, "Overtake"},
        {LevelModel::Checkpoint, "Checkpoint"},
        {LevelModel::Special, "Special"},
        {LevelModel::Point, "Point"},
        {LevelModel::Crash, "Crash"},
        {LevelModel::PerfectOvertake, "PerfectOvertake"},
        {LevelModel::UseNitro, "UseNitro"},
        {LevelModel::UseCar, "UseCar"},
        {LevelModel::NoCrash, "NoCrash"},
        {LevelModel::Segment, "Segment"},
        {LevelModel::EndlessMode, "EndlessMode"},
        {LevelModel::Combo, "Combo"},
        {LevelModel::HitFlyAway, "HitFlyAway"},
        {LevelModel::KeepSpeed, "KeepSpeed"},
        {LevelModel::ContinuePassCheckPoint, "ContinuePassCheckPoint"},
    };
};

template <> struct engine::EnumNames<LevelEnviorment>
{
    static constexpr std::pair<LevelEnviorment, std::string_view> values[] = {
        {LevelEnviorment::City, "City"}, {LevelEnviorment::Desert, "Desert"}, {LevelEnviorment::Snow, "Snow"}};
};

template <> struct engine::EnumNames<DayTime>
{
    static constexpr std::pair<DayTime, std::string_view> values[] = {
        {DayTime::Day, "Day"}, {DayTime::Night, "Night"}, {DayTime::Morning, "Morning"}, {DayTime::Noon, "Noon"}};
};

// "normal" starts with a small letter, unlike the other value names.
template <> struct engine::EnumNames<LevelType>
{
    static constexpr std::pair<LevelType, std::string_view> values[] = {{LevelType::normal, "normal"},
                                                                        {LevelType::Boss, "Boss"}};
};
