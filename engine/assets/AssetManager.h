#pragma once
// Loads designer data and templates by address from the asset catalog.

#include <string>

namespace engine {

class AssetManager
{
public:
    explicit AssetManager(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {}

    const std::string& AssetsDir() const { return _assetsDir; }

    // Completes the loads that are due this frame.
    void Update() {}

private:
    std::string _assetsDir;
};

} // namespace engine
