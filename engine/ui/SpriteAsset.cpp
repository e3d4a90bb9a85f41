/*
 * Builds a Sprite from its JSON record and decodes the PNG it names. Read checks the record's own
 * values first, then gets the texture through the asset manager, which is handed DecodePng as the
 * way to make one from bytes. Only then can the rect be checked, since its limits are the image's
 * size, and the border after it, since its limits are the rect's. Bad input ends in an AssetError
 * naming the file and key, so no half-filled sprite is returned.
 */
#include "engine/ui/SpriteAsset.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Four non-negative numbers, for the rect and the border.
Vector4 FourNumbers(const std::vector<float>& values, const std::string& file, const char* key, const char* what)
{
    // The count is checked before the values are indexed below; a list of three numbers is
    // reported, not padded.
    if (values.size() != 4)
        throw AssetError(file, key,
                         std::string("expected [") + what + "], found " + std::to_string(values.size()) + " numbers");
    // Written as !(v >= 0) so that NaN, which fails every comparison, is refused along with
    // negative numbers.
    for (float v : values)
        if (!(v >= 0.0f) || v > float(SpriteAsset::MAX_IMAGE_SIDE))
            throw AssetError(file, key, "expected numbers from 0 to " + std::to_string(SpriteAsset::MAX_IMAGE_SIDE));
    return {values[0], values[1], values[2], values[3]};
}

} // namespace

std::shared_ptr<Texture2D> SpriteAsset::DecodePng(const std::string& bytes, const std::string& file,
                                                  const std::string& name)
{
    // stb_image also reads other formats, so the signature is what limits images to PNG. The size
    // test comes first to keep memcmp inside the buffer.
    if (bytes.size() < sizeof PNG_SIGNATURE || std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0)
        throw AssetError(file, "image", "'" + name + "' is not a PNG file");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    // This reads only the header, so an image over the size limit is refused before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        throw AssetError(file, "image", "'" + name + "': " + stbi_failure_reason());
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
        throw AssetError(file, "image",
                         "'" + name + "' is larger than " + std::to_string(MAX_IMAGE_SIDE) + " pixels a side");
    // The final 4 asks for RGBA whatever the file holds, which is why a row below is width * 4
    // bytes; channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels)
        throw AssetError(file, "image", "'" + name + "' cannot be decoded: " + stbi_failure_reason());
    auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::Rgba8, name);
    std::vector<std::uint8_t>& out = texture->mutablePixels();
    // With a height of 3, file row 0 is copied to texture row 2, row 1 stays in the middle and row
    // 2 goes to row 0.
    const std::size_t row = std::size_t(width) * 4;
    // The file stores rows top-down; textures count them from the bottom.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + std::size_t(height - 1 - y) * row, pixels + std::size_t(y) * row, row);
    stbi_image_free(pixels);
    texture->MarkChanged();
    return texture;
}

std::shared_ptr<Sprite> AssetFormat<Sprite>::Read(const Json& json, const std::string& file,
                                                  std::vector<std::string>& unknownKeys, AssetManager& assets)
{
    SpriteAsset record;
    ReadRecord(json, file, record, &unknownKeys);
    if (record.image.empty())
        throw AssetError(file, "image", "a sprite needs an image path");
    // The negated test refuses NaN as well as zero and negative values.
    if (!(record.pixelsPerUnit > 0.0f))
        throw AssetError(file, "pixelsPerUnit", "expected a number above 0");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(file).stem().string();
    sprite->pixelsPerUnit = record.pixelsPerUnit;
    sprite->texture = assets.LoadShared<Texture2D>(record.image, file, "image", [&](const std::string& bytes) {
        return SpriteAsset::DecodePng(bytes, file, record.image);
    });
    const float width = float(sprite->texture->width()), height = float(sprite->texture->height());
    sprite->rect = {0, 0, width, height};
    if (record.rect) {
        const Vector4 r = FourNumbers(*record.rect, file, "rect", "x, y, width, height");
        // Touching the edge is allowed: in a 64 pixel wide image, x 48 with width 16 ends at 64
        // and passes, while width 17 fails.
        if (r.z <= 0 || r.w <= 0 || r.x + r.z > width || r.y + r.w > height)
            throw AssetError(file, "rect",
                             "the rect must be inside the " + std::to_string(int(width)) + "x" +
                                 std::to_string(int(height)) + " image and not empty");
        sprite->rect = {r.x, r.y, r.z, r.w};
    }
    if (record.border) {
        const Vector4 b = FourNumbers(*record.border, file, "border", "left, bottom, right, top");
        // Opposite borders may meet but not overlap: left 8 and right 8 fit a rect 16 wide, left 8
        // and right 9 do not.
        if (b.x + b.z > sprite->rect.width || b.y + b.w > sprite->rect.height)
            throw AssetError(file, "border", "the border is wider than the sprite's rect");
        sprite->border = b;
    }
    return sprite;
}

} // namespace engine
