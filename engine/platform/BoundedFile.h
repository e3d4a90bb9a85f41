#pragma once
// Reads a whole file that must be a regular file of bounded size. A folder, FIFO, device or
// socket is refused before anything is read, so that no path given to the game can block it or
// make it read without end.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class BoundedFile
{
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = std::size_t(64) << 20;

    // 0, or the errno of the failure: EISDIR for a folder, ENODEV for anything else that is not
    // a regular file, EFBIG for a file larger than `maxBytes`; ENOENT when there is none.
    static int Read(const std::filesystem::path& file, std::string& contents, std::size_t maxBytes = DEFAULT_MAX_BYTES);
    // What the error says of the file: "is a folder", "is larger than 67108864 bytes", ...
    static std::string Describe(int error, std::size_t maxBytes = DEFAULT_MAX_BYTES);
};

} // namespace engine
