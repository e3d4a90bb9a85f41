#pragma once
// Cell parsers of the text tables. Numbers are read the same in every locale (a point is the
// decimal separator); a cell that is not a number is a ConfigError quoting it.

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

struct CarDebrisInt
{
    int IndexCode = 0;   // position of the pair in its cell
    int CarDebrisId = 0; // car id, 1-based
    int CarDebrisNum = 0;
};
using ChestTreasureInt = CarDebrisInt;

class ContentTools
{
public:
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    // "12.5|14|16"
    static std::vector<float> FormatStringToFloatList(std::string_view text);
    static std::vector<int> FormatStringToIntList(std::string_view text);
    // "3|10~5|2": car 3 with 10 fragments, then car 5 with 2.
    static std::vector<CarDebrisInt> FormatStringToCarDebrisInts(std::string_view text);
    // "255|128|0|255": red, green, blue and alpha in 0..255, read as 0..1.
    static engine::Color FormatStringToColor(std::string_view text);
    // True exactly for "1".
    static bool FormatStringToBool(std::string_view text) { return text == "1"; }
    // "1.5|0|-2"
    static engine::Vector3 FormatStringToVector3(std::string_view text);
    static std::vector<std::string> FormatStringToStringArrayBySymbol(char symbol, std::string_view text);
    static std::vector<std::string> FormatStringToStringArray(std::string_view text)
    {
        return FormatStringToStringArrayBySymbol('|', text);
    }
};
