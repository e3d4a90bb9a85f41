/*
 * Turns cell text into numbers, lists, pairs, colours and vectors, and throws instead of falling
 * back to a default. The composite parsers split the cell with FormatStringToStringArrayBySymbol
 * and hand the parts to ParseInt or ParseFloat, so one bad number fails the whole cell.
 */
#include "core/config/ContentTools.h"

#include "core/config/ConfigError.h"

#include <charconv>
#include <cmath>

int ContentTools::ParseInt(std::string_view text)
{
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The ptr test refuses leftovers, as in "12x" or "1.5"; a number too large for int sets ec.
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ConfigError("not an integer: '" + std::string(text) + "'");
    return value;
}

float ContentTools::ParseFloat(std::string_view text)
{
    float value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw ConfigError("not a number: '" + std::string(text) + "'");
    return value;
}

// Gives one part more than there are symbols: "a||b" split by '|' gives "a", "" and "b", and empty
// text gives one empty part.
std::vector<std::string> ContentTools::FormatStringToStringArrayBySymbol(char symbol, std::string_view text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(symbol, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Empty text throws, because its single empty part is no number; a returned list thus has at least
// one value.
std::vector<float> ContentTools::FormatStringToFloatList(std::string_view text)
{
    std::vector<float> values;
    for (const auto& item : FormatStringToStringArray(text))
        values.push_back(ParseFloat(item));
    return values;
}

std::vector<int> ContentTools::FormatStringToIntList(std::string_view text)
{
    std::vector<int> values;
    for (const auto& item : FormatStringToStringArray(text))
        values.push_back(ParseInt(item));
    return values;
}

std::vector<CarDebrisInt> ContentTools::FormatStringToCarDebrisInts(std::string_view text)
{
    std::vector<CarDebrisInt> pairs;
    for (const auto& pair : FormatStringToStringArrayBySymbol('~', text)) {
        auto numbers = FormatStringToStringArray(pair);
        if (numbers.size() != 2)
            throw ConfigError("not a pair of car id and count: '" + pair + "'");
        // "3|10~5|2" gives {0, 3, 10} and {1, 5, 2}; the size is read before the pair is added.
        pairs.push_back({int(pairs.size()), ParseInt(numbers[0]), ParseInt(numbers[1])});
    }
    return pairs;
}

engine::Color ContentTools::FormatStringToColor(std::string_view text)
{
    const auto parts = FormatStringToStringArray(text);
    // Alpha must be given; three parts are refused.
    if (parts.size() != 4)
        throw ConfigError(std::string(text) + "不满足颜色格式!,转化失败");
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        channels[i] = ParseFloat(parts[i]);
        // Checked before the division, so 128 becomes about 0.502 and no channel leaves 0..1.
        if (channels[i] < 0.0f || channels[i] > 255.0f)
            throw ConfigError(std::string(text) + "不满足颜色格式!,转化失败");
    }
    return engine::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
}

engine::Vector3 ContentTools::FormatStringToVector3(std::string_view text)
{
    const auto parts = FormatStringToStringArray(text);
    if (parts.size() != 3)
        throw ConfigError(std::string(text) + "不满足Vector3格式，格式化失败！");
    return engine::Vector3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]));
}
