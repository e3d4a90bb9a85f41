#pragma once
// The one way the game turns JSON text into values: the text is bounded in size and nesting
// before it is parsed, and whatever the parser objects to (syntax, a number too large for a
// double) becomes an AssetError naming the file and the place, never another exception.

#include "engine/assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonReader
{
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::size_t MAX_BYTES = std::size_t(64) << 20;
    // Well under what the recursive parser and the value copies can take on a thread's stack.
    static constexpr int MAX_DEPTH = 256;

    // Parses `text`; `file` names it in errors. Throws AssetError.
    static Json Parse(std::string_view text, const std::string& file);
    // The same, with a parser callback (for example to refuse a key given twice).
    static Json Parse(std::string_view text, const std::string& file, const Json::parser_callback_t& callback);

private:
    static void CheckBounds(std::string_view text, const std::string& file);
};

} // namespace engine
