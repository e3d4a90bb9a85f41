#pragma once
// Strict readers for the clip and controller files: every problem throws `AnimationJson::Error`
// with the key path ("states[2].transitions[0].to: ..."), which the loaders turn into one log line.

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class AnimationJson
{
public:
    struct Error : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    [[noreturn]] static void Fail(const std::string& where, const std::string& problem);
    static std::string Member(const std::string& where, const char* key);
    static std::string Item(const std::string& where, std::size_t index);

    static void RequireObject(const nlohmann::json& j, const std::string& where);
    static const nlohmann::json& RequireArray(const nlohmann::json& j, const std::string& where);
    // Fails on a key outside `allowed`, so a misspelt key is reported rather than ignored.
    static void CheckKeys(const nlohmann::json& object, const std::string& where,
                          std::initializer_list<const char*> allowed);

    // Members of an object; without a default the member is required.
    static std::string String(const nlohmann::json& object, const char* key, const std::string& where,
                              std::optional<std::string> fallback = std::nullopt);
    static float Float(const nlohmann::json& object, const char* key, const std::string& where,
                       std::optional<float> fallback = std::nullopt);
    static int Int(const nlohmann::json& object, const char* key, const std::string& where,
                   std::optional<int> fallback = std::nullopt);
    static bool Bool(const nlohmann::json& object, const char* key, const std::string& where,
                     std::optional<bool> fallback = std::nullopt);

    // A finite number.
    static float Number(const nlohmann::json& value, const std::string& where);

    // Runs a reader; a failure goes to `error` when given, else to the log as "<kind> '<source>': ...",
    // and the result is then null.
    template <class Read>
    static auto ParseOrReport(const char* kind, std::string_view sourceName, std::string* error, Read read)
        -> decltype(read())
    {
        std::string problem;
        try {
            return read();
        } catch (const Error& e) {
            problem = e.what();
        } catch (const nlohmann::json::exception& e) {
            problem = e.what();
        }
        if (error)
            *error = problem;
        else
            Log::Error(std::string(kind) + " '" + std::string(sourceName) + "': " + problem);
        return nullptr;
    }
};

} // namespace engine
