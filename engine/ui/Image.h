#pragma once
// A sprite drawn in a rect, tinted by the graphic's colour; without a sprite, a plain rect. Simple
// stretches the sprite over the rect (or fits it, keeping its aspect); Sliced keeps the sprite's
// border unstretched and stretches the middle (9 quads); Filled draws a part of it, cut along an
// axis or swept round a point, for bars, timers and cooldowns. As a layout element it prefers the
// sprite's own size.

#include "engine/assets/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

enum class ImageType
{
    Simple,
    Sliced,
    Filled,
};

// fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 the edge 0 bottom, 1 left,
// 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

class Image : public Graphic, public ILayoutElement
{
public:
    std::shared_ptr<Sprite> sprite;
    // Drawn instead of `sprite` while set (a selected state, a swapped icon).
    std::shared_ptr<Sprite> overrideSprite;
    ImageType type = ImageType::Simple;
    // Simple and Filled: the sprite is fitted inside the rect with its own aspect, placed by the pivot.
    bool preserveAspect = false;
    // Sliced: false leaves the middle out (a frame).
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f; // 0..1, clamped
    bool fillClockwise = true;

    void Fields(Archive& a) override;

    // The sprite drawn: the override when set.
    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    // Sizes the rect to the sprite's own size in canvas units.
    void SetNativeSize();

    LayoutSizes layoutSizes() const override;
    // The sprite's name, and how full a filled image is, for screen dumps.
    void Describe(std::string& out) const override;

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool MeshInputsChanged() const override;
    void RememberMeshInputs() override;

private:
    // What the mesh was built from; compared whole, so any field assigned directly rebuilds it.
    struct MeshInputs
    {
        const Sprite* sprite = nullptr;
        const Texture2D* texture = nullptr;
        Rect spriteRect;
        Vector4 border;
        float pixelsPerUnit = 0;
        ImageType type = ImageType::Simple;
        bool preserveAspect = false;
        bool fillCenter = true;
        FillMethod fillMethod = FillMethod::Radial360;
        int fillOrigin = 0;
        float fillAmount = 1.0f;
        bool fillClockwise = true;
        bool operator==(const MeshInputs&) const = default;
    };
    MeshInputs CurrentInputs() const;
    // The rect the sprite is drawn in: `rect`, or fitted to the sprite's aspect.
    Rect DrawRect(const Rect& rect) const;
    void PopulateSimple(UiMesh& mesh, const Rect& rect, const Sprite* s) const;
    void PopulateSliced(UiMesh& mesh, const Rect& rect, const Sprite& s) const;
    void PopulateFilled(UiMesh& mesh, const Rect& rect, const Sprite* s) const;
    void PopulateRadial(UiMesh& mesh, const Rect& rect, const Sprite* s, float amount) const;

    MeshInputs _built;
};

template <> struct EnumNames<ImageType>
{
    static constexpr std::pair<ImageType, std::string_view> values[] = {
        {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};

template <> struct EnumNames<FillMethod>
{
    static constexpr std::pair<FillMethod, std::string_view> values[] = {{FillMethod::Horizontal, "Horizontal"},
                                                                         {FillMethod::Vertical, "Vertical"},
                                                                         {FillMethod::Radial90, "Radial90"},
                                                                         {FillMethod::Radial180, "Radial180"},
                                                                         {FillMethod::Radial360, "Radial360"}};
};

} // namespace engine
