#pragma once
// The store of a real run: one JSON file in the save folder. Save replaces the file atomically
// (a new temporary file, synced, renamed over it, the folder synced), so a crash loses at most
// what was not saved and never corrupts what was; a file that cannot be read at open is moved
// aside and reported, and the game starts on defaults. A file that only permissions keep from
// being read is reported and left alone, and never saved over.

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SaveFileSystem.h"
#include "engine/platform/SaveWriter.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FileStore : public KeyValueStore
{
public:
    // Reads `file` at once: a missing file is an empty store. Saves are written when made.
    explicit FileStore(std::filesystem::path file, std::shared_ptr<SaveFileSystem> fileSystem = nullptr);
    ~FileStore() override;

    // The store a game plays on. It takes the save folder's lock first: while another game holds
    // it, this one says so and runs without saving. Saves are snapshots taken at the end of the
    // frame and written by a thread of their own; Flush waits for them.
    static std::unique_ptr<FileStore> OpenForGame(const std::filesystem::path& file,
                                                  std::shared_ptr<SaveFileSystem> fileSystem = nullptr);

    const std::filesystem::path& Path() const { return _path; }
    // Where the next save writes before renaming over the file; a name of this store's own.
    const std::filesystem::path& TempPath() const { return _tempPath; }
    // False when this store never saves: another game holds the folder, or the file is kept.
    bool CanSave() const { return _refusal.empty() && !_keepsUnreadableFile; }

    // Decodes the text of a store file; "" when it is one, else what is wrong with it.
    static std::string Decode(const std::string& text, StoreValues& values);
    // The text of a store file holding `values`, written into `out` (its buffer is reused).
    static void Encode(const StoreValues& values, std::string& out);

    void EndFrame() override;
    bool Flush() override;

    static constexpr int FORMAT_VERSION = 1;
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(64) << 20;

protected:
    bool Persist(const StoreValues& values) override;

private:
    void Load();
    void SetAside(const std::string& problem);
    void LockFolder();
    void RemoveStaleTemporaryFiles();
    void NextTempPath();
    // Writes `text` as the file; "" when durable, else the failure to report.
    std::string Write(const std::string& text);
    bool ReportWriterFailures();

    std::filesystem::path _path;
    std::filesystem::path _folder;
    std::filesystem::path _tempPath;
    std::shared_ptr<SaveFileSystem> _fs;
    // The unreadable file could not be moved aside, or may not be: saving would replace it.
    bool _keepsUnreadableFile = false;
    bool _folderMade = false;
    // Why this store does not save; said once when it opened.
    std::string _refusal;
    int _lock = -1;
    // Off-frame saving: a save waits in _snapshot for the end of the frame.
    std::unique_ptr<SaveWriter> _writer;
    std::string _snapshot;
    bool _dirty = false;
};

} // namespace engine
