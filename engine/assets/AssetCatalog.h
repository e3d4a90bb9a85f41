#pragma once
// The catalog of an assets folder, `catalog.json`: a JSON object from address to a file path below
// the folder ({"Player1": "Templates/Player1.json"}). It is also the one place where addresses and
// paths become files: empty, absolute, backslashed or `..` paths, and paths that a link leads out of
// the folder, are refused before any file is opened.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AssetCatalog
{
public:
    static constexpr const char* FILE_NAME = "catalog.json";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    explicit AssetCatalog(std::string assetsDir);

    const std::string& assetsDir() const { return _dir; }

    struct Resolved
    {
        std::filesystem::path file; // canonical, inside the assets folder
        std::string path;           // as written, relative to the assets folder
        std::string error;          // set when there is no file to read
    };

    // The file of a catalog address. The catalog is read on first use; its errors are logged once.
    Resolved ResolveAddress(const std::string& address);
    // The file at `path` below the assets folder.
    Resolved ResolvePath(const std::string& path) const;
    bool Contains(const std::string& address);
    std::vector<std::string> Addresses();

    // The whole file; false with `error` set when it cannot be read.
    static bool ReadFile(const std::filesystem::path& file, std::string& contents, std::string& error);

private:
    void EnsureLoaded();

    std::string _dir;
    bool _loaded = false;
    std::map<std::string, std::string> _entries;
};

} // namespace engine
