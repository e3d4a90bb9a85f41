/*
 * Builds the whole table on the first call and then returns references into it, which stay valid
 * while the program runs, so callers needn't copy.
 */
#include "core/foundation/StringTable.h"

#include <array>

const std::string& StringTable::ToString(int val)
{
    static const std::array<std::string, MAX_STRING_NUMBER> texts = [] {
        std::array<std::string, MAX_STRING_NUMBER> out;
        for (int i = 0; i < MAX_STRING_NUMBER; ++i)
            out[std::size_t(i)] = std::to_string(i);
        return out;
    }();
    static const std::string none;
    if (val < 0 || val >= MAX_STRING_NUMBER)
        return none;
    return texts[std::size_t(val)];
}
