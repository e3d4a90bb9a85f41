#pragma once
// The store of a real run: one JSON file in the save folder. Save replaces the file atomically,
// so a crash loses at most what was not saved and never corrupts what was; a file that cannot
// be read at open is moved aside and reported, and the game starts on defaults.

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SaveFileSystem.h"

#include <filesystem>
#include <memory>

namespace engine {

class FileStore : public KeyValueStore
{
public:
    // Reads `file` at once: a missing file is an empty store.
    explicit FileStore(std::filesystem::path file, std::shared_ptr<SaveFileSystem> fileSystem = nullptr);

    const std::filesystem::path& Path() const { return _path; }
    // Where Save writes before renaming over the file.
    std::filesystem::path TempPath() const;

    static constexpr int FORMAT_VERSION = 1;

protected:
    bool Persist(const StoreValues& values) override;

private:
    void Load();
    void SetAside(const std::string& problem);
    std::filesystem::path Folder() const;

    std::filesystem::path _path;
    std::shared_ptr<SaveFileSystem> _fs;
    // The unreadable file could not be moved aside; saving would replace it.
    bool _keepsUnreadableFile = false;
};

} // namespace engine
