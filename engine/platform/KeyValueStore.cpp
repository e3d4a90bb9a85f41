/*
 * Looks up typed values in a map of variants and checks what goes in. The getters share one
 * template that falls back to the default; the setters test the key, then a float or string value,
 * before they touch the map, so a refused call changes nothing.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/ShortText.h"

#include <cmath>

namespace engine {

template <class T> static T Read(const StoreValues& values, const std::string& key, const T& defaultValue)
{
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    // The held type must be T itself: after SetInt(key, 5), GetFloat gives its default, not 5.0.
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return defaultValue;
}

static bool IsValidUtf8(const std::string& text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets the sequence length, the first payload bits and the smallest code
        // point that needs that length. For E2 82 AC, length is 3 and code goes 0x2, 0x82, 0x20AC,
        // which is above 0x800 and passes.
        std::size_t length;
        char32_t code;
        char32_t least;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
            return false;
        }
        // Refuses a sequence cut off by the end of the text before the loop below would read past
        // it.
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

static bool AcceptKey(const std::string& key)
{
    if (IsValidUtf8(key))
        return true;
    Log::Error("store: refused a key that is not valid UTF-8");
    return false;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const
{
    return Read(_values, key, defaultValue);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const
{
    return Read(_values, key, defaultValue);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Read(_values, key, defaultValue);
}

void KeyValueStore::SetInt(const std::string& key, int value)
{
    if (AcceptKey(key))
        _values[key] = value;
}

void KeyValueStore::SetFloat(const std::string& key, float value)
{
    if (!AcceptKey(key))
        return;
    // JSON, the file store's format, has no number for NaN or infinity.
    if (!std::isfinite(value)) {
        Log::Error("store: key \"" + ShortText::Of(key) + "\": refused a float that is not finite");
        return;
    }
    // Also replaces the type: if the key held a string, GetString now gives its default.
    _values[key] = value;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value)
{
    if (!AcceptKey(key))
        return;
    if (!IsValidUtf8(value)) {
        Log::Error("store: key \"" + ShortText::Of(key) + "\": refused a string that is not valid UTF-8");
        return;
    }
    _values[key] = value;
}

} // namespace engine
