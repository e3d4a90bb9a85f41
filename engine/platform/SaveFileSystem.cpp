/*
 * Wraps POSIX file calls so that each failure comes back as an errno value instead of an exception
 * or a global to inspect. Handles are plain descriptors: whoever gets one from OpenForWrite or
 * LockFolder must pass it to Close.
 */
#include "engine/platform/SaveFileSystem.h"

#include "engine/platform/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int SaveFileSystem::ReadFile(const std::filesystem::path& file, std::string& contents, std::size_t maxBytes)
{
    return BoundedFile::Read(file, contents, maxBytes);
}

int SaveFileSystem::CreateFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists leaves ec clear, so the answer is 0.
    return ec.value();
}

int SaveFileSystem::OpenForWrite(const std::filesystem::path& file, int& handle)
{
    // O_EXCL refuses an existing name instead of reusing it, O_CLOEXEC keeps the descriptor out of
    // programs started with exec, and the umask narrows the 0666 mode.
    handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return handle < 0 ? errno : 0;
}

int SaveFileSystem::LockFolder(const std::filesystem::path& folder, int& handle)
{
    handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    // The lock belongs to this open of the folder, so a second open conflicts with it even inside
    // the same process.
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0)
        return 0;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(handle);
    handle = -1;
    return error;
}

int SaveFileSystem::Write(int handle, const char* data, std::size_t size)
{
    while (size > 0) {
        // A write may take only part of the data: if 60 of 100 bytes go out, data moves on by 60
        // and 40 remain. An interrupted call wrote nothing and is repeated.
        ssize_t n = ::write(handle, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // No progress and no errno: trying again could loop forever.
        if (n == 0)
            return EIO;
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

int SaveFileSystem::Sync(int handle)
{
    return ::fsync(handle) == 0 ? 0 : errno;
}

int SaveFileSystem::Close(int handle)
{
    return ::close(handle) == 0 ? 0 : errno;
}

int SaveFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SaveFileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two mean that the file system or the kernel lacks the no-replace rename; other errors,
    // EEXIST among them, go to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot refuse to replace by itself: check first.
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0)
        return EEXIST;
    return Rename(from, to);
}

int SaveFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // A rename changes the folder's entries, which syncing the file alone need not make durable.
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int SaveFileSystem::Remove(const std::filesystem::path& file)
{
    return ::unlink(file.c_str()) == 0 ? 0 : errno;
}

} // namespace engine
