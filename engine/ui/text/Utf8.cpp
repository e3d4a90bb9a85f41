/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8At does the checking for both
 * whole-string functions, which loop over it and end because each call consumes at least one byte.
 * `valid` is only ever cleared, so one flag can cover many calls.
 */
#include "engine/ui/text/Utf8.h"

#include <cstdio>

namespace engine {

namespace {

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

char32_t DecodeUtf8At(std::string_view text, std::size_t& pos, bool& valid)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    // The second byte's range rules out overlong forms, surrogates and anything above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        valid = false;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) {
            valid = false;
            return REPLACEMENT_CHARACTER;
        }
        // The byte is looked at before `pos` moves, so one that does not belong is left to start
        // the next sequence: E4 41 gives U+FFFD and then 'A'.
        const auto b = static_cast<unsigned char>(text[pos]);
        const bool inRange = i == 0 ? (b >= low && b <= high) : IsContinuation(b);
        if (!inRange) {
            valid = false;
            return REPLACEMENT_CHARACTER;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out)
{
    bool valid = true;
    for (std::size_t pos = 0; pos < text.size();)
        out.push_back(DecodeUtf8At(text, pos, valid));
    return valid;
}

bool IsValidUtf8(std::string_view text)
{
    bool valid = true;
    // Stops at the first broken sequence, as the rest cannot change the answer.
    for (std::size_t pos = 0; pos < text.size() && valid;)
        DecodeUtf8At(text, pos, valid);
    return valid;
}

// Expects a code point up to U+10FFFF, which whatever DecodeUtf8At returns is.
void AppendUtf8(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string CodePointName(char32_t c)
{
    // Room for "U+", up to eight hex digits and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(c));
    return buffer;
}

} // namespace engine
