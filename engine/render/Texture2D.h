#pragma once
// Pixels the backends draw from: sprite images, glyph pages, raw images. Headless runs keep them in
// memory only; the desktop backend uploads a texture when it first meets it and again whenever its
// version moves on.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat
{
    Rgba8,  // four bytes a pixel, straight alpha
    Alpha8, // one byte a pixel, drawn as white with that coverage (glyph pages)
};

class Texture2D
{
public:
    Texture2D(int width, int height, TextureFormat format, std::string name = {});

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    const std::string& name() const { return _name; }
    // Unique for the process, so that a backend can key its uploads by it.
    std::uint64_t id() const { return _id; }
    // Moves on with every change of the pixels.
    std::uint64_t version() const { return _version; }

    int BytesPerPixel() const { return _format == TextureFormat::Rgba8 ? 4 : 1; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Rows bottom-up, as the UI's pixel space and GL both count them. Call MarkChanged when done.
    std::vector<std::uint8_t>& mutablePixels() { return _pixels; }
    void MarkChanged() { ++_version; }

private:
    int _width;
    int _height;
    TextureFormat _format;
    std::string _name;
    std::uint64_t _id;
    std::uint64_t _version = 1;
    std::vector<std::uint8_t> _pixels;
};

} // namespace engine
