/*
 * Small helpers for screens: loading sprites and textures, colouring text, copying a rect's layout
 * and greying or resetting images. They keep no state of their own.
 */
#include "ui/widgets/UITools.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAsset.h"

std::shared_ptr<engine::Sprite> UITools::LoadSprite(const std::string& path)
{
    return engine::Assets::Load<engine::Sprite>(path);
}

// The path is loaded as a sprite and its texture handed out, so a path without a sprite gives
// null.
std::shared_ptr<engine::Texture2D> UITools::LoadTexture2D(const std::string& path)
{
    std::shared_ptr<engine::Sprite> sprite = LoadSprite(path);
    return sprite ? sprite->texture : nullptr;
}

// The colour goes into the tag exactly as passed, and neither string is checked or escaped.
std::string UITools::SetTxtColor(const std::string& color, const std::string& txtContent)
{
    return "<color=" + color + ">" + txtContent + "</color>";
}

void UITools::CopyRectTransformParam(engine::RectTransform& target, const engine::RectTransform& refer)
{
    // Anchors go first because the anchored position and offsets that follow are measured from
    // them.
    target.anchorMax = refer.anchorMax;
    target.anchorMin = refer.anchorMin;
    target.SetAnchoredPosition(refer.anchoredPosition());
    target.SetAnchoredPosition3D(refer.anchoredPosition3D());
    target.SetOffsetMax(refer.offsetMax());
    target.SetOffsetMin(refer.offsetMin());
    target.pivot = refer.pivot;
    target.sizeDelta = refer.sizeDelta;
    // World position and rotation come last, over what the layout values gave, while scale is
    // copied as local.
    target.transform().SetPosition(refer.transform().position());
    target.transform().SetRotation(refer.transform().rotation());
    target.transform().localScale = refer.transform().localScale;
}

void UITools::SetGray(engine::Button* btn, bool isTrue)
{
    if (!btn)
        return;
    // Greys the images found under the button as well, through the overload below.
    for (engine::Image* img : btn->gameObject().GetComponentsInChildren<engine::Image>(true))
        SetGray(img, isTrue);
}

void UITools::SetGray(engine::Image* img, bool isTrue)
{
    if (img)
        img->grey = isTrue;
}

void UITools::UnloadTexture(engine::Image& img)
{
    // The image is not left empty: a shared default sprite replaces what it showed.
    img.sprite = LoadSprite(UI_SPRITE);
}

void UITools::UnloadTexture(engine::RawImage& img)
{
    img.texture = LoadTexture2D(UI_TEXTURE);
}
