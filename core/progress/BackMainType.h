/*
 * Pairs each way of leaving a race with a fixed number and a text name that the engine's enum
 * support can look up.
 */
#pragma once
// How a race scene was left; decides which garage screen opens once the garage has loaded.

#include "engine/assets/EnumNames.h"

// The numbers are written out, so inserting or reordering entries does not shift the existing
// ones.
enum class BackMainType
{
    Normal = 0,
    BackMainNormal = 1,
    BackFromGamePause = 2,
    BackFromGameWin = 3,
    BackFromGameFail = 4,
    BackFromGameEndlessModeComplete = 5,
    BackSynthesisNewCar = 6,
    BackGameEndlessMode = 7
};

// Each name repeats its enumerator's spelling. A new enumerator needs an entry here too, since
// nothing derives the table from the enum.
template <> struct engine::EnumNames<BackMainType>
{
    static constexpr std::pair<BackMainType, std::string_view> values[] = {
        {BackMainType::Normal, "Normal"},
        {BackMainType::BackMainNormal, "BackMainNormal"},
        {BackMainType::BackFromGamePause, "BackFromGamePause"},
        {BackMainType::BackFromGameWin, "BackFromGameWin"},
        {BackMainType::BackFromGameFail, "BackFromGameFail"},
        {BackMainType::BackFromGameEndlessModeComplete, "BackFromGameEndlessModeComplete"},
        {BackMainType::BackSynthesisNewCar, "BackSynthesisNewCar"},
        {BackMainType::BackGameEndlessMode, "BackGameEndlessMode"},
    };
};
