#pragma once
// Where the game keeps its saved data: the folder given with --data-dir, else
// $XDG_DATA_HOME/nitrolanes, else ~/.local/share/nitrolanes.

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class SaveFolder
{
public:
    using Environment = std::function<const char*(const char* name)>;

    static constexpr const char* APP_FOLDER = "nitrolanes";
    static constexpr const char* STORE_FILE = "prefs.json";

    // The absolute save folder. The environment is read through `getEnv` (the process's own when
    // empty); XDG_DATA_HOME and HOME count only when set to absolute paths. Empty, with a logged
    // error, when the override is empty or no folder can be found.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& overrideFolder,
                                         const Environment& getEnv = nullptr);
};

} // namespace engine
