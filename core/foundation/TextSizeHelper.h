#pragma once
// Font sizes for texts of varying length (translated labels): long texts get a smaller size and
// short ones a larger, by the first of three size sets that is switched on.

#include <cstddef>
#include <optional>
#include <string_view>

class TextSizeHelper
{
public:
    bool SizeOne = false;
    bool SizeTwo = false;
    bool SizeThree = false;

    // The size for a text of `characters` characters; none when no set is switched on.
    std::optional<int> FontSizeFor(std::size_t characters) const;
    // Characters of UTF-8 text (code points), as the text's length counts them.
    static std::size_t CharacterCount(std::string_view text);
};
