/*
 * Joins file, key and message into the what() text, leaving out an empty key.
 */
#include "engine/assets/AssetError.h"

namespace engine {

static std::string Describe(const std::string& file, const std::string& key, const std::string& message)
{
    std::string text = file.empty() ? std::string("<unnamed>") : file;
    if (!key.empty())
        text += ": " + key;
    return text + ": " + message;
}

// The base is built first, so Describe reads the strings before they are moved.
AssetError::AssetError(std::string file, std::string key, std::string message)
    : std::runtime_error(Describe(file, key, message)), _file(std::move(file)), _key(std::move(key)),
      _message(std::move(message))
{}

} // namespace engine
