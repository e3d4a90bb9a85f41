#pragma once
// Kinds of track items; a kind's value name is the key of its template and selects its pickup
// effect and sound. Note `SmallN02` with the digit zero and `BigNO2` with the letter O.

#include "engine/assets/EnumNames.h"

enum class ItemType
{
    Slope = 0,
    SmallN02 = 1,
    BigNO2 = 2,
    IncreasePoint = 3,
    ExtraHealth = 4,
    Magnet = 5,
    SmallCoins = 6,
    CheckPoint = 7,
    Timer = 8,
    DoubleTimer = 9,
    BigCoins = 10,
    Oil = 11,
    Barrier = 12,
    Boxs = 13
};

template <> struct engine::EnumNames<ItemType>
{
    static constexpr std::pair<ItemType, std::string_view> values[] = {
        {ItemType::Slope, "Slope"},
        {ItemType::SmallN02, "SmallN02"},
        {ItemType::BigNO2, "BigNO2"},
        {ItemType::IncreasePoint, "IncreasePoint"},
        {ItemType::ExtraHealth, "ExtraHealth"},
        {ItemType::Magnet, "Magnet"},
        {ItemType::SmallCoins, "SmallCoins"},
        {ItemType::CheckPoint, "CheckPoint"},
        {ItemType::Timer, "Timer"},
        {ItemType::DoubleTimer, "DoubleTimer"},
        {ItemType::BigCoins, "BigCoins"},
        {ItemType::Oil, "Oil"},
        {ItemType::Barrier, "Barrier"},
        {ItemType::Boxs, "Boxs"},
    };
};
