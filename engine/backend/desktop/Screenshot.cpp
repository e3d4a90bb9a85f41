/*
 * Copies the window's back buffer into memory, flips it and has it encoded as a PNG. It needs a
 * current GL context and leaves framebuffer 0 bound for reading.
 */
#include "engine/backend/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

namespace engine {

std::string Screenshot::Write(const std::string& path, int width, int height)
{
    if (width <= 0 || height <= 0)
        return "screenshot '" + path + "': the window has no area";
    const std::size_t row = std::size_t(width) * 3;
    std::vector<unsigned char> pixels(row * std::size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must be packed tightly: with GL's default alignment of 4, a row 5 pixels wide takes 16
    // bytes, not 15, and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom up, PNG rows top down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[std::size_t(y) * row], &pixels[std::size_t(height - 1 - y) * row], row);
    if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), int(row)))
        return "screenshot '" + path + "' cannot be written";
    return {};
}

} // namespace engine
