#pragma once
// The decimal texts of 0 .. 999, made once, so a per-frame read-out (the speed) builds no strings.

#include <string>

class StringTable
{
public:
    static constexpr int MAX_STRING_NUMBER = 1000;

    // The text of `val`; the empty string for values below 0 or above 999.
    static const std::string& ToString(int val);
};
