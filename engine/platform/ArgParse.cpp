/*
 * Checks floating-point arguments and finds repeated flags; a refused number leaves the caller's
 * value untouched.
 */
#include "engine/platform/ArgParse.h"

#include <algorithm>

namespace engine {

bool ArgParse::Number(std::string_view text, double min, double max, double& value)
{
    // from_chars itself accepts "inf" and "nan", so the characters are limited first.
    const bool decimal = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
    });
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end test refuses trailing text: "1.5x" parses as 1.5 but stops at the x.
    if (!decimal || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed) || parsed < min ||
        parsed > max)
        return false;
    value = parsed;
    return true;
}

std::string ArgParse::RepeatedFlag(const std::vector<std::string>& args)
{
    // Whole arguments are compared, so "--a=1" and "--a=2" do not count as a repeat.
    for (auto it = args.begin(); it != args.end(); ++it)
        if (it->starts_with("--") && std::find(std::next(it), args.end(), *it) != args.end())
            return *it;
    return {};
}

} // namespace engine
