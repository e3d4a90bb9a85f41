#pragma once
// A label of the UI: a UTF-8 string laid out in the rect with a font chain (colour tags, wrapping,
// truncation, alignment) and drawn in one mesh segment per glyph page. An unchanged text keeps its
// mesh; its preferred width (the widest unwrapped line) and height (at the rect's width) are what
// size rules and layout groups read.

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/text/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement
{
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextOverflow horizontalOverflow = TextOverflow::Wrap;
    TextOverflow verticalOverflow = TextOverflow::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    // A font file of the assets' Fonts/ folder drawn ahead of the default chain; empty for the default.
    std::string font;

    void Fields(Archive& a) override;

    void CalculateLayoutInput() override;
    LayoutSizes layoutSizes() const override { return _sizes; }
    // The string in quotes, for screen dumps.
    void Describe(std::string& out) const override;

    // The settings the text is laid out with now.
    TextSettings Settings() const;
    Font& ResolvedFont();

protected:
    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
    bool MeshInputsChanged() const override;
    void RememberMeshInputs() override;

private:
    float PixelsPerUnit() const;

    TextLayout _layout;
    std::shared_ptr<Font> _font;
    std::string _fontName;
    // What the mesh was built from.
    std::string _builtText;
    TextSettings _builtSettings;
    const Font* _builtFont = nullptr;
    std::uint64_t _builtFontVersion = 0;
    // What the sizes were measured from.
    std::string _measuredText;
    TextSettings _measuredSettings;
    float _measuredWidth = -1;
    const Font* _measuredFont = nullptr;
    std::uint64_t _measuredFontVersion = 0;
    LayoutSizes _sizes;
};

} // namespace engine
