#pragma once
// Writes what the window's framebuffer holds (the back buffer, before it is shown) as a PNG file.

#include <string>

namespace engine {

class Screenshot
{
public:
    // The error names the file. Empty on success.
    static std::string Write(const std::string& path, int width, int height);
};

} // namespace engine
