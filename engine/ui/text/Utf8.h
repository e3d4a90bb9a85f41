#pragma once
// UTF-8 decoding for the text the game draws. A broken sequence (overlong, a surrogate, cut short, a
// byte no sequence may hold) decodes to U+FFFD, one per maximal broken part, and is never read past.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point at `pos`, moving `pos` past it; clears `valid` on a broken sequence. `pos` < size.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos, bool& valid);
// Appends the code points of `text` to `out`; true when the whole string was well formed.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
bool IsValidUtf8(std::string_view text);
void AppendUtf8(char32_t c, std::string& out);
// "U+4E2D", for messages about a character.
std::string CodePointName(char32_t c);

} // namespace engine
