/*
 * Turns JSON text into values in two passes. CheckBounds scans the raw bytes and throws on text
 * that is too long or too deeply nested before the parser sees it. Parse then runs the parser and
 * rethrows its exceptions as AssetError, with the library's id prefix cut off.
 */
#include "engine/assets/JsonReader.h"

#include "engine/core/ShortText.h"

#include <cstring>

namespace engine {

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> "parse error at ...".
static std::string WithoutExceptionId(const char* what)
{
    const char* text = std::strstr(what, "] ");
    return ShortText::Of(text ? text + 2 : what, 200);
}

void JsonReader::CheckBounds(std::string_view text, const std::string& file)
{
    if (text.size() > MAX_BYTES)
        throw AssetError(file, "", "larger than " + std::to_string(MAX_BYTES) + " bytes");
    // Brackets are counted outside strings only; the parser checks everything else afterwards.
    int depth = 0, line = 1;
    std::size_t lineStart = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        // Tracks escapes so that an escaped quote does not end the string: in "a\"[" the bracket
        // is still text and is not counted.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 256 open brackets pass and the 257th throws. The reported column counts bytes from
            // 1, so a bracket that starts a line is at column 1.
            if (++depth > MAX_DEPTH)
                throw AssetError(file, "",
                                 "malformed JSON at line " + std::to_string(line) + ", column " +
                                     std::to_string(i - lineStart + 1) + ": nested deeper than " +
                                     std::to_string(MAX_DEPTH) + " levels");
        } else if (c == ']' || c == '}') {
            // Drops below zero on a stray closer, which does not loosen the limit: the parser
            // rejects the text at that closer, before it reaches any nesting behind it.
            --depth;
        }
    }
}

JsonReader::Json JsonReader::Parse(std::string_view text, const std::string& file)
{
    return Parse(text, file, nullptr);
}

JsonReader::Json JsonReader::Parse(std::string_view text, const std::string& file,
                                   const Json::parser_callback_t& callback)
{
    CheckBounds(text, file);
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        std::string what = WithoutExceptionId(e.what());
        const auto at = what.find("at line ");
        throw AssetError(file, "", "malformed JSON " + (at == std::string::npos ? what : what.substr(at)));
    } catch (const Json::exception& e) {
        // A number beyond a double's range, for one.
        throw AssetError(file, "", "malformed JSON: " + WithoutExceptionId(e.what()));
    }
}

} // namespace engine
