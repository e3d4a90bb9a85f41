#pragma once
// Fills a bitmap font's character table from a bitmap-font description in XML (elements font,
// common, chars, char): run by hand by whoever authors a font. The description counts y from the
// top of its picture, the table from the bottom. A description that cannot be read changes nothing:
// the font keeps its old table.

#include "engine/core/Component.h"
#include "engine/ui/text/BitmapFont.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

// What a description gives: the table and, when common names them, the line's height and the
// baseline's depth from the line's top in pixels of the picture (0 when it does not).
struct FontDescription
{
    std::vector<engine::CharacterInfo> table;
    int lineHeight = 0;
    int base = 0;
};

class CustomFontImportor : public engine::Component
{
public:
    static constexpr const char* MISSING_ERROR = "请设置font和textAsset.";
    static constexpr const char* DONE = "生成成功.";
    // A description is a few hundred bytes a character; more than this is not one.
    static constexpr std::size_t MAX_BYTES = std::size_t(4) << 20;

    std::string font;                       // the bitmap font's name (made and registered when new)
    std::string textAsset;                  // the description, a text resource path
    std::shared_ptr<engine::Sprite> sprite; // the font's picture; optional

    CustomFontImportor() { _wantsCallbacks = false; }
    void Fields(engine::Archive& a) override;

    void Export();

    // The description in `xml` (named `file` in errors); false with `error` set, and `out` untouched,
    // when it cannot be used.
    static bool Parse(const std::string& xml, const std::string& file, FontDescription& out, std::string& error);
};
