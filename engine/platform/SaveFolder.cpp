/*
 * Picks the save folder from the override or the environment, first match first, and returns it as
 * a normalized absolute path without creating it. An empty path means failure, so callers must
 * test for it.
 */
#include "engine/platform/SaveFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

static std::optional<std::filesystem::path> AbsoluteVariable(const SaveFolder::Environment& getEnv, const char* name)
{
    const char* value = getEnv ? getEnv(name) : std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    std::filesystem::path path(value);
    // A relative value counts as unset, so Resolve moves on to its next source.
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

std::filesystem::path SaveFolder::Resolve(const std::optional<std::filesystem::path>& overrideFolder,
                                          const Environment& getEnv)
{
    if (overrideFolder) {
        // A bad override ends the search: falling back to the environment would save somewhere the
        // user did not ask for.
        if (overrideFolder->empty()) {
            Log::Error("store: --data-dir was given an empty folder name");
            return {};
        }
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(*overrideFolder, ec);
        if (ec) {
            Log::Error("store: cannot make --data-dir " + overrideFolder->string() + " absolute: " + ec.message());
            return {};
        }
        // Works on the text alone: "/a/b/../saves" becomes "/a/saves", with no symbolic link
        // resolved.
        return absolute.lexically_normal();
    }
    if (auto dataHome = AbsoluteVariable(getEnv, "XDG_DATA_HOME"))
        return (*dataHome / APP_FOLDER).lexically_normal();
    if (auto home = AbsoluteVariable(getEnv, "HOME"))
        return (*home / ".local" / "share" / APP_FOLDER).lexically_normal();
    Log::Error("store: no save folder: neither XDG_DATA_HOME nor HOME is an absolute path; pass --data-dir DIR");
    return {};
}

} // namespace engine
