/*
 * Turns an XML font description into a character table and installs it in a registered bitmap
 * font. Export checks its inputs, loads the text and hands it to Parse, which fills a separate
 * FontDescription. The font is looked up or created only after Parse has succeeded, so every
 * failure leaves the registry and any existing font as they were.
 */
#include "devtools/CustomFontImportor.h"

#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteAsset.h"

#include <tinyxml2.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(CustomFontImportor);

namespace {

// Declarations that could pull in outside text or expand without end are no part of a description.
bool HasDeclarations(const std::string& xml)
{
    return xml.find("<!DOCTYPE") != std::string::npos || xml.find("<!ENTITY") != std::string::npos;
}

// Reads one required integer attribute. On failure the error tells a missing attribute from one
// that is not a number; callers chain the calls with ||, so the first failure stops the reading
// and its message is the one kept.
bool ReadInt(const tinyxml2::XMLElement& element, const char* name, int& value, std::string& error,
             const std::string& where)
{
    if (element.QueryIntAttribute(name, &value) == tinyxml2::XML_SUCCESS)
        return true;
    error = where + ": " + (element.Attribute(name) ? "attribute " : "no attribute ") + name +
            (element.Attribute(name) ? " is not a whole number" : "");
    return false;
}

} // namespace

void CustomFontImportor::Fields(engine::Archive& a)
{
    a("font", font);
    a("textAsset", textAsset);
    a("sprite", sprite);
}

bool CustomFontImportor::Parse(const std::string& xml, const std::string& file, FontDescription& out,
                               std::string& error)
{
    // The size is checked first, so an oversized text is neither searched nor parsed.
    if (xml.size() > MAX_BYTES) {
        error = file + ": " + std::to_string(xml.size()) + " bytes is more than the " + std::to_string(MAX_BYTES) +
                " a font description may have";
        return false;
    }
    if (HasDeclarations(xml)) {
        error = file + ": a font description takes no DOCTYPE or ENTITY declarations";
        return false;
    }
    // Entities are left as written: a number spelt with one is refused as not a number.
    tinyxml2::XMLDocument document(false, tinyxml2::COLLAPSE_WHITESPACE);
    // Empty text fails here too, as the parser reports an empty document as an error.
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = file + ": " + document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("font");
    const tinyxml2::XMLElement* common = root ? root->FirstChildElement("common") : nullptr;
    if (!common) {
        error = file + ": no element font/common";
        return false;
    }
    int scaleW = 0, scaleH = 0;
    if (!ReadInt(*common, "scaleW", scaleW, error, file + ": font/common") ||
        !ReadInt(*common, "scaleH", scaleH, error, file + ": font/common"))
        return false;
    // Both sizes are divisors below, so zero must be refused before any glyph is read.
    if (scaleW <= 0 || scaleH <= 0) {
        error = file + ": font/common scaleW " + std::to_string(scaleW) + " and scaleH " + std::to_string(scaleH) +
                " must both be above 0";
        return false;
    }
    // The chars element may be missing; the loop then does not run and the table comes out empty.
    const tinyxml2::XMLElement* chars = root->FirstChildElement("chars");
    std::vector<engine::CharacterInfo> read;
    int n = 0;
    for (const tinyxml2::XMLNode* node = chars ? chars->FirstChild() : nullptr; node; node = node->NextSibling()) {
        const tinyxml2::XMLElement* element = node->ToElement();
        if (!element || !element->FirstAttribute())
            continue; // comments, text and bare elements
        // The index counts from 0 over the elements that carry attributes, so skipped nodes do not
        // shift the position named in an error.
        const std::string where = file + ": font/chars[" + std::to_string(n++) + "]";
        int id, x, y, width, height, xoffset, yoffset, xadvance;
        // All eight values are required: one bad glyph rejects the whole description, not just
        // that glyph.
        if (!ReadInt(*element, "id", id, error, where) || !ReadInt(*element, "x", x, error, where) ||
            !ReadInt(*element, "y", y, error, where) || !ReadInt(*element, "width", width, error, where) ||
            !ReadInt(*element, "height", height, error, where) ||
            !ReadInt(*element, "xoffset", xoffset, error, where) ||
            !ReadInt(*element, "yoffset", yoffset, error, where) ||
            !ReadInt(*element, "xadvance", xadvance, error, where))
            return false;
        // Texture coordinates are fractions of the picture with y flipped to run upwards. In a
        // 256x128 picture, a glyph at x 64, y 32, 16 wide and 32 high gets left 0.25, bottom (128
        // - 32 - 32) / 128 = 0.5, right 0.3125 and top 0.75.
        const float left = float(x) / float(scaleW);
        const float bottom = float(scaleH - y - height) / float(scaleH);
        const float right = left + float(width) / float(scaleW);
        const float top = bottom + float(height) / float(scaleH);
        engine::CharacterInfo info;
        info.index = id;
        info.uvBottomLeft = {left, bottom};
        info.uvBottomRight = {right, bottom};
        info.uvTopLeft = {left, top};
        info.uvTopRight = {right, top};
        info.minX = xoffset;
        info.maxX = xoffset + width;
        // The offset runs down from the line's top while these bounds run up, hence the signs:
        // yoffset 3 with height 10 gives minY -13 and maxY -3, still 10 apart.
        info.minY = -yoffset - height;
        info.maxY = -yoffset;
        info.advance = xadvance;
        info.glyphWidth = width;
        info.glyphHeight = height;
        read.push_back(info);
    }
    // The output is first touched here, after the last check that can fail.
    out.table = std::move(read);
    // Unlike the scale, these are optional: an absent or unreadable attribute gives 0, and a
    // negative one is raised to 0.
    out.lineHeight = std::max(common->IntAttribute("lineHeight", 0), 0);
    out.base = std::max(common->IntAttribute("base", 0), 0);
    return true;
}

void CustomFontImportor::Export()
{
    if (font.empty() || textAsset.empty()) {
        engine::Log::Error(MISSING_ERROR);
        return;
    }
    const std::optional<std::string> xml = engine::Assets::LoadText(textAsset);
    if (!xml) {
        engine::Log::Error("CustomFontImportor: the description '" + textAsset + "' does not load");
        return;
    }
    FontDescription description;
    std::string error;
    if (!Parse(*xml, textAsset, description, error)) {
        engine::Log::Error("CustomFontImportor: " + error + "; the font '" + font + "' keeps its table");
        return;
    }
    // An existing font is changed in place, so whoever already holds this shared object sees the
    // new table without looking it up again.
    std::shared_ptr<engine::BitmapFont> target = engine::BitmapFont::Registered(font);
    if (!target) {
        target = std::make_shared<engine::BitmapFont>();
        engine::BitmapFont::Register(font, target);
    }
    // Without a picture the font keeps the texture it has.
    if (sprite && sprite->texture)
        target->texture = sprite->texture;
    // A height of 0 means the description gave none, so the font's own line metrics stay. With a
    // height but no base, the baseline falls to the bottom of the line: height 40 and base 0 give
    // 40.
    if (description.lineHeight > 0) {
        target->lineHeight = float(description.lineHeight);
        target->baseline = float(description.base > 0 ? description.base : description.lineHeight);
    }
    target->SetCharacterInfo(std::move(description.table));
    engine::Log::Info(DONE);
}
