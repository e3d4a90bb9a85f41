#pragma once
// Helpers of the screens: rect transform presets and copies, sprites and textures by address, rich
// text colour tags, the grey look of disabled controls, and letting go of a picture when its screen
// hides.

#include "ui/widgets/RectTransformExtensions.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Texture2D;
} // namespace engine

class UITools
{
public:
    // Addresses of the placeholders a picture is left with once unloaded.
    static constexpr const char* UI_SPRITE = "Sprites/White";
    static constexpr const char* UI_TEXTURE = "Sprites/White";

    static void SetAnchor(engine::RectTransform& rect, AnchorPresets allign, int offsetX = 0, int offsetY = 0)
    {
        RectTransformExtensions::SetAnchor(rect, allign, offsetX, offsetY);
    }
    static void SetPivot(engine::RectTransform& rect, PivotPresets preset)
    {
        RectTransformExtensions::SetPivot(rect, preset);
    }
    static AnchorPresets GetAnchorPresets(const engine::RectTransform& rect)
    {
        return RectTransformExtensions::GetAnchorPresets(rect);
    }
    static PivotPresets GetPivotPresets(const engine::RectTransform& rect)
    {
        return RectTransformExtensions::GetPivotPresets(rect);
    }

    // The sprite at `path` (an address of the assets' catalog), or its texture; null, with the
    // asset layer's error naming the address, when it is missing or not a sprite.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    static std::shared_ptr<engine::Texture2D> LoadTexture2D(const std::string& path);

    // `txtContent` wrapped in a rich-text colour tag ("#RRGGBB", "#RRGGBBAA" or a colour name).
    static std::string SetTxtColor(const std::string& color, const std::string& txtContent);

    // Anchors, anchored position, offsets, pivot, size, world position and rotation and local
    // scale of `refer`, onto `target`.
    static void CopyRectTransformParam(engine::RectTransform& target, const engine::RectTransform& refer);

    // Greys (or restores) every image of the button's object and below; a button without images,
    // or none at all, is left alone.
    static void SetGray(engine::Button* btn, bool isTrue);
    static void SetGray(engine::Image* img, bool isTrue);

    // Swaps the picture for the placeholder so that the one shown so far can be released.
    static void UnloadTexture(engine::Image& img);
    static void UnloadTexture(engine::RawImage& img);
};
