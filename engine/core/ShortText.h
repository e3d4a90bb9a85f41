#pragma once
// Cuts a value quoted in a message to a readable length, so that a hostile file of megabytes
// gives a line of a log, not megabytes of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class ShortText
{
public:
    static constexpr std::size_t MAX_CHARS = 80;

    // `text` itself when short enough; else its start, never split inside a UTF-8 sequence,
    // followed by "... (N bytes)".
    static std::string Of(std::string_view text, std::size_t maxChars = MAX_CHARS);
};

} // namespace engine
