/*
 * Measures a string for layout and turns it into glyph quads for drawing, both through one
 * TextLayout and the same Settings. Each of the two results has its own remembered inputs: text,
 * settings, font and font version, plus the width for measuring. Work is repeated only when one of
 * these differs. ResolvedFont turns the font name into the font object that both paths use.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Font.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Fields(Archive& a)
{
    Graphic::Fields(a);
    a("text", text);
    a("fontSize", fontSize);
    a("alignment", alignment);
    a("horizontalOverflow", horizontalOverflow);
    a("verticalOverflow", verticalOverflow);
    a("lineSpacing", lineSpacing);
    a("supportRichText", supportRichText);
    a("font", font);
    // A layout naming a font that is not shipped fails where it is read, naming the file and key.
    if (a.isReading() && !font.empty() && !Font::Exists(font))
        a.Fail("font '" + font + "' is not in the Fonts folder");
}

Font& Text::ResolvedFont()
{
    // The null test matters on first use: with the default font both names are empty and compare
    // equal, yet nothing has been resolved.
    if (!_font || _fontName != font) {
        _font = Font::Named(font);
        _fontName = font;
    }
    return *_font;
}

float Text::PixelsPerUnit() const
{
    const Canvas* c = canvas();
    return c ? c->ScaleFactor() : 1.0f;
}

TextSettings Text::Settings() const
{
    TextSettings s;
    // A size of zero or less is laid out as 1.
    s.fontSize = float(fontSize > 0 ? fontSize : 1);
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.pixelsPerUnit = PixelsPerUnit();
    return s;
}

void Text::CalculateLayoutInput()
{
    Font& f = ResolvedFont();
    const TextSettings s = Settings();
    const float width = rectTransform().rect().width;
    // The width is compared because wrapping makes the preferred height depend on it. The first
    // call cannot match, since the remembered font starts as null.
    if (text == _measuredText && s == _measuredSettings && width == _measuredWidth && &f == _measuredFont &&
        f.version() == _measuredFontVersion)
        return;
    _sizes = {};
    _sizes.preferredWidth = _layout.PreferredWidth(f, text, s);
    _sizes.preferredHeight = _layout.PreferredHeight(f, text, s, width);
    _measuredText = text;
    _measuredSettings = s;
    _measuredWidth = width;
    _measuredFont = &f;
    _measuredFontVersion = f.version();
}

bool Text::MeshInputsChanged() const
{
    // This const check does not resolve the font, so a changed name is caught by comparing it with
    // the one last resolved; _font may still be the old font here.
    return text != _builtText || !(Settings() == _builtSettings) || _font.get() != _builtFont || _fontName != font ||
           (_font && _font->version() != _builtFontVersion);
}

void Text::RememberMeshInputs()
{
    _builtText = text;
    _builtSettings = Settings();
    _builtFont = _font.get();
    _builtFontVersion = _font ? _font->version() : 0;
}

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect)
{
    _layout.Build(ResolvedFont(), text, Settings(), rect);
    if (!_layout.validUtf8())
        Log::Warning("Text '" + gameObject().name + "': the text is not valid UTF-8; broken bytes are drawn as " +
                     "U+FFFD");
    // SetTexture can be called for every quad because it starts a new segment only when the page
    // changes.
    for (const TextQuad& q : _layout.quads()) {
        mesh.SetTexture(q.page);
        mesh.AddQuad(q.min, q.max, q.uvMin, q.uvMax, q.color);
    }
}

void Text::Describe(std::string& out) const
{
    // Line breaks are written as a backslash and n, so they do not split the dumped string.
    out += '"';
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    out += '"';
}

} // namespace engine
