/*
 * Turns addresses and relative paths into canonical files below the assets folder, and reads files
 * up to a size limit. An address is looked up in entries loaded on first use, and the path found
 * there goes through the same checks as a path given directly. A refused path comes back as text
 * in the result's error, while problems in the catalog file itself are logged.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/assets/Archive.h"
#include "engine/core/Log.h"
#include "engine/platform/BoundedFile.h"

#include <algorithm>

namespace engine {

namespace fs = std::filesystem;

AssetCatalog::AssetCatalog(std::string assetsDir) : _dir(std::move(assetsDir)) {}

void AssetCatalog::EnsureLoaded()
{
    if (_loaded)
        return;
    // Set before the read, so a catalog that cannot be read is reported once and leaves the
    // entries empty, instead of being tried again at each lookup.
    _loaded = true;
    Resolved catalog = ResolvePath(FILE_NAME);
    std::string text;
    if (!catalog.error.empty() || !ReadFile(catalog.file, text, catalog.error)) {
        Log::Error("asset catalog: " + catalog.error);
        return;
    }
    try {
        Json json = ParseJson(text, FILE_NAME);
        if (!json.is_object())
            throw AssetError(FILE_NAME, "", "expected an object of address to path");
        for (auto it = json.begin(); it != json.end(); ++it) {
            // An entry that is not a string is logged and skipped; the others still load.
            if (it.value().is_string())
                _entries[it.key()] = it.value().get<std::string>();
            else
                Log::Error(std::string("asset catalog: ") +
                           AssetError(FILE_NAME, it.key(), "expected a path string").what());
        }
    } catch (const AssetError& e) {
        Log::Error(std::string("asset catalog: ") + e.what());
    }
}

AssetCatalog::Resolved AssetCatalog::ResolveAddress(const std::string& address)
{
    EnsureLoaded();
    auto it = _entries.find(address);
    if (it == _entries.end())
        return {{}, {}, "unknown address"};
    Resolved r = ResolvePath(it->second);
    if (!r.error.empty())
        r.error = "catalog path \"" + it->second + "\": " + r.error;
    return r;
}

AssetCatalog::Resolved AssetCatalog::ResolvePath(const std::string& path) const
{
    Resolved r{{}, path, {}};
    auto refuse = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    if (path.empty())
        return refuse("empty path");
    if (path.find('\0') != std::string::npos)
        return refuse("a path may not contain a NUL character");
    if (path.find('\\') != std::string::npos)
        return refuse("a path may not contain a backslash; use '/'");
    fs::path relative(path);
    if (path.front() == '/' || relative.has_root_path())
        return refuse("absolute paths are not allowed");
    // Whole segments are compared, so a name such as "a..b" passes while "a/../b" is refused.
    for (const fs::path& segment : relative)
        if (segment == "..")
            return refuse("'..' is not allowed in a path");

    std::error_code ec;
    fs::path root = fs::canonical(_dir, ec);
    if (ec)
        return refuse("assets folder '" + _dir + "' not found");
    // canonical follows links and fails when the file does not exist, so the comparison below
    // works on the real location.
    fs::path file = fs::canonical(root / relative, ec);
    if (ec)
        return refuse("no file '" + path + "' in the assets folder");
    // Compared segment by segment, not as text: with root /game/assets, the file
    // /game/assets-old/a.json differs at the last root segment, so rootEnd stops short of the end
    // and the path is refused.
    auto [rootEnd, fileRest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end())
        return refuse("'" + path + "' leads outside the assets folder");
    // The path "." resolves to the root itself and passes the comparison, so folders are turned
    // down here.
    if (!fs::is_regular_file(file, ec))
        return refuse("'" + path + "' is not a regular file");
    r.file = std::move(file);
    return r;
}

bool AssetCatalog::Contains(const std::string& address)
{
    EnsureLoaded();
    return _entries.count(address) != 0;
}

std::vector<std::string> AssetCatalog::Addresses()
{
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [address, path] : _entries)
        out.push_back(address);
    return out;
}

bool AssetCatalog::ReadFile(const fs::path& file, std::string& contents, std::string& error)
{
    // A result of zero means success; other values are turned into text by Describe.
    if (const int failure = BoundedFile::Read(file, contents, MAX_FILE_BYTES)) {
        error = "'" + file.string() + "' " + BoundedFile::Describe(failure, MAX_FILE_BYTES);
        return false;
    }
    return true;
}

} // namespace engine
