#pragma once
// The file of a sprite: {"image": "Sprites/Panel.png", "rect": [x, y, w, h], "border": [left, bottom,
// right, top], "pixelsPerUnit": 1}, the rect and border in pixels from the image's lower-left (the
// whole image and no border when left out). Loading a Sprite by address reads one
// (`Assets::Load<Sprite>("Sprites/PanelRound")`, or a std::shared_ptr<Sprite> field such as Image's
// "sprite"); the PNG is decoded once per asset manager and its texture shared by every sprite cut
// from it.

#include "engine/assets/AssetManager.h"
#include "engine/ui/Sprite.h"

#include <optional>
#include <vector>

namespace engine {

struct SpriteAsset
{
    static constexpr int MAX_IMAGE_SIDE = 8192;

    std::string image;
    std::optional<std::vector<float>> rect;
    std::optional<std::vector<float>> border;
    float pixelsPerUnit = 1.0f;

    void Fields(Archive& a)
    {
        a("image", image);
        a("rect", rect);
        a("border", border);
        a("pixelsPerUnit", pixelsPerUnit);
    }

    // An Rgba8 texture of PNG bytes, rows bottom-up; throws AssetError naming `file` and "image".
    static std::shared_ptr<Texture2D> DecodePng(const std::string& bytes, const std::string& file,
                                                const std::string& name);
};

template <> struct AssetFormat<Sprite>
{
    static std::shared_ptr<Sprite> Read(const Json& json, const std::string& file,
                                        std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
