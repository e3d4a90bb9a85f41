#pragma once
// The file operations behind the file store, on the real disk. Each returns 0 or the errno of
// the failure; tests derive from it to fail or stop at a chosen step of a save.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class SaveFileSystem
{
public:
    virtual ~SaveFileSystem() = default;

    // ENOENT (or ENOTDIR) when there is no such file; see BoundedFile for what else is refused.
    virtual int ReadFile(const std::filesystem::path& file, std::string& contents, std::size_t maxBytes);
    // Creates the folder and its parents when missing.
    virtual int CreateFolder(const std::filesystem::path& folder);
    // Creates a new file for writing; EEXIST when anything, a symbolic link too, is at `file`.
    virtual int OpenForWrite(const std::filesystem::path& file, int& handle);
    // Takes the folder's exclusive lock without waiting (EWOULDBLOCK when another process holds
    // it); held until `handle` is closed.
    virtual int LockFolder(const std::filesystem::path& folder, int& handle);
    // Writes all `size` bytes.
    virtual int Write(int handle, const char* data, std::size_t size);
    virtual int Sync(int handle);
    virtual int Close(int handle);
    // Replaces `to` atomically.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // EEXIST when `to` exists; an existing file is never replaced.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int SyncFolder(const std::filesystem::path& folder);
    virtual int Remove(const std::filesystem::path& file);
};

} // namespace engine
