/*
 * Defines the fragment kinds, numbered 1 to 15, and the table that gives each one its text name. A
 * new kind needs an entry in both lists.
 */
#pragma once
// The fragment kind of a car: one per car of the catalogue.

#include "engine/assets/EnumNames.h"

enum class CarDebrisType
{
    // Counting starts at 1 and the others follow on, so CarDebris2 is 2 and a zero value is no
    // kind.
    CarDebris1 = 1,
    CarDebris2,
    CarDebris3,
    CarDebris4,
    CarDebris5,
    CarDebris6,
    CarDebris7,
    CarDebris8,
    CarDebris9,
    CarDebris10,
    CarDebris11,
    CarDebris12,
    CarDebris13,
    CarDebris14,
    CarDebris15
};

// Specialises the engine's template for this enum; log lines and catalogue faults take their kind
// names through engine::EnumName.
template <> struct engine::EnumNames<CarDebrisType>
{
    static constexpr std::pair<CarDebrisType, std::string_view> values[] = {
        {CarDebrisType::CarDebris1, "CarDebris1"},   {CarDebrisType::CarDebris2, "CarDebris2"},
        {CarDebrisType::CarDebris3, "CarDebris3"},   {CarDebrisType::CarDebris4, "CarDebris4"},
        {CarDebrisType::CarDebris5, "CarDebris5"},   {CarDebrisType::CarDebris6, "CarDebris6"},
        {CarDebrisType::CarDebris7, "CarDebris7"},   {CarDebrisType::CarDebris8, "CarDebris8"},
        {CarDebrisType::CarDebris9, "CarDebris9"},   {CarDebrisType::CarDebris10, "CarDebris10"},
        {CarDebrisType::CarDebris11, "CarDebris11"}, {CarDebrisType::CarDebris12, "CarDebris12"},
        {CarDebrisType::CarDebris13, "CarDebris13"}, {CarDebrisType::CarDebris14, "CarDebris14"},
        {CarDebrisType::CarDebris15, "CarDebris15"},
    };
};
