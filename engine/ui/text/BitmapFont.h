#pragma once
// A font drawn from one picture: its character table says where each character is on the texture
// (corners in texture fractions, v up), its box from the pen in pixels of the picture (y up from the
// top of the line) and how far the pen moves. Texts use it by name through Font::Named, ahead of the
// default chain; replacing the table redraws them.

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct CharacterInfo
{
    int index = 0; // the character's code point
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int advance = 0;
    int glyphWidth = 0, glyphHeight = 0;
};

class BitmapFont
{
public:
    std::shared_ptr<Texture2D> texture;
    // Pixels of the picture from the top of a line to the next, and to the baseline.
    float lineHeight = 32.0f;
    float baseline = 26.0f;

    const std::vector<CharacterInfo>& characterInfo() const { return _characterInfo; }
    // Replaces the whole table.
    void SetCharacterInfo(std::vector<CharacterInfo> table);
    // The entry of code point `c`; null when the table has none.
    const CharacterInfo* Find(char32_t c) const;
    // Moves on with every new table, so that texts drawn with the old one are built again.
    std::uint64_t version() const { return _version; }

    // Makes the font usable by Text under `name` in the current runtime.
    static void Register(const std::string& name, std::shared_ptr<BitmapFont> font);
    static std::shared_ptr<BitmapFont> Registered(const std::string& name);

private:
    std::vector<CharacterInfo> _characterInfo;
    std::unordered_map<char32_t, std::size_t> _byCode;
    std::uint64_t _version = 1;
};

} // namespace engine
