/*
 * Opens a path, checks what was opened, and reads it to the end under a size limit. Read owns the
 * descriptor and closes it whatever ReadOpen returns; errors travel as errno values, which
 * Describe turns into words.
 */
#include "engine/platform/BoundedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

static int ReadOpen(int fd, std::string& contents, std::size_t maxBytes)
{
    // The open descriptor is examined rather than the path, so the checks and the reads concern
    // the same file.
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return ENODEV;
    // The size is tested before it is used to reserve memory; a negative one would turn huge when
    // cast.
    if (info.st_size < 0 || std::uintmax_t(info.st_size) > maxBytes)
        return EFBIG;
    contents.reserve(std::size_t(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // The file may grow while it is read.
            if (contents.size() + std::size_t(n) > maxBytes)
                return EFBIG;
            contents.append(buffer, std::size_t(n));
        } else if (n == 0) {
            return 0;
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

int BoundedFile::Read(const std::filesystem::path& file, std::string& contents, std::size_t maxBytes)
{
    contents.clear();
    // Non-blocking so that opening a FIFO with no writer returns at once; a regular file reads the same.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    const int error = ReadOpen(fd, contents, maxBytes);
    ::close(fd);
    // A failure midway leaves part of the file in the string, so the caller gets either all of it
    // or nothing.
    if (error != 0)
        contents.clear();
    return error;
}

std::string BoundedFile::Describe(int error, std::size_t maxBytes)
{
    switch (error) {
    case EISDIR:
        return "is a folder, not a file";
    case ENODEV:
        return "is not a regular file (a FIFO, device or socket)";
    case EFBIG:
        return "is larger than " + std::to_string(maxBytes) + " bytes";
    default:
        return std::string("cannot be read (") + std::strerror(error) + ")";
    }
}

} // namespace engine
