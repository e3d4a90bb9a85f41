#pragma once
// Strict reading of command-line values: a number is the whole argument, in range, or an error;
// a flag given twice is an error rather than the last one silently winning.

#include <charconv>
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ArgParse
{
public:
    // A whole decimal number from `min` to `max`; no sign on an unsigned type, no spaces.
    template <std::integral T> static bool Number(std::string_view text, T min, T max, T& value)
    {
        T parsed{};
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max)
            return false;
        value = parsed;
        return true;
    }

    // A finite decimal number from `min` to `max` ("inf", "nan" and hexadecimal are refused).
    static bool Number(std::string_view text, double min, double max, double& value);

    // The first "--flag" that appears more than once in `args`; empty when none does.
    static std::string RepeatedFlag(const std::vector<std::string>& args);
};

} // namespace engine
