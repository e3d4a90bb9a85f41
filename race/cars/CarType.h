#pragma once
// The traffic car kinds. A kind's value name is the key of its template and of its pool.

#include "engine/assets/EnumNames.h"

enum class CarType
{
    Car1 = 0,
    Car6 = 1,
    Car8 = 2,
    Car9 = 3,
    CarTaxi = 4,
    TruckSF = 5,
    TruckKEAI = 6,
    TruckWelcome = 7,
    Ambulance = 8
};

template <> struct engine::EnumNames<CarType>
{
    static constexpr std::pair<CarType, std::string_view> values[] = {
        {CarType::Car1, "Car1"},           {CarType::Car6, "Car6"},
        {CarType::Car8, "Car8"},           {CarType::Car9, "Car9"},
        {CarType::CarTaxi, "CarTaxi"},     {CarType::TruckSF, "TruckSF"},
        {CarType::TruckKEAI, "TruckKEAI"}, {CarType::TruckWelcome, "TruckWelcome"},
        {CarType::Ambulance, "Ambulance"},
    };
};
