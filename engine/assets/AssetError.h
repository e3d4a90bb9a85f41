#pragma once
// The one error a bad asset produces: which file, which key inside it, and what is wrong. Loaders
// catch it and log it once, naming the address that was asked for.

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error
{
public:
    AssetError(std::string file, std::string key, std::string message);

    const std::string& file() const { return _file; }
    const std::string& key() const { return _key; } // "levels[3].targets"; empty for the whole file
    const std::string& message() const { return _message; }

private:
    std::string _file;
    std::string _key;
    std::string _message;
};

} // namespace engine
