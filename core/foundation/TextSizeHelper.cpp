/*
 * Chooses a font size from a character count through fixed size sets, and counts the characters of
 * UTF-8 text for it.
 */
#include "core/foundation/TextSizeHelper.h"

namespace {

struct SizeSet
{
    std::size_t longFrom; // this many characters or more
    int longSize;
    std::size_t shortBelow; // fewer characters than this
    int shortSize;
    int otherSize;
};

constexpr SizeSet SIZE_ONE{51, 28, 36, 48, 35};
constexpr SizeSet SIZE_TWO{9, 16, 7, 23, 20};
constexpr SizeSet SIZE_THREE{51, 15, 36, 30, 22};

// With SIZE_ONE, 51 characters or more give 28, fewer than 36 give 48, and 36 to 50 give 35.
int Pick(const SizeSet& set, std::size_t characters)
{
    if (characters >= set.longFrom)
        return set.longSize;
    if (characters < set.shortBelow)
        return set.shortSize;
    return set.otherSize;
}

} // namespace

std::optional<int> TextSizeHelper::FontSizeFor(std::size_t characters) const
{
    if (SizeOne)
        return Pick(SIZE_ONE, characters);
    if (SizeTwo)
        return Pick(SIZE_TWO, characters);
    if (SizeThree)
        return Pick(SIZE_THREE, characters);
    return std::nullopt;
}

std::size_t TextSizeHelper::CharacterCount(std::string_view text)
{
    // A two-byte letter such as é has one lead and one continuation byte, so it counts once.
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) // every byte that is not a continuation starts a character
            ++count;
    return count;
}
