#pragma once
// The glyph pages of one font: Alpha8 textures filled shelf by shelf, a new page once the last is
// full. Each glyph keeps a gutter of empty pixels around it so that filtering never bleeds a
// neighbour in.

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace engine {

struct GlyphBitmap;

// Where a glyph image went: its page and its corners on the page (0..1, v up).
struct AtlasSlot
{
    const Texture2D* page = nullptr;
    Vector2 uvMin, uvMax;
};

class GlyphAtlas
{
public:
    static constexpr int PAGE_SIZE = 1024;
    static constexpr int GUTTER = 1;

    // Copies the bitmap in; an empty slot (null page) for an empty bitmap or one larger than a page.
    AtlasSlot Add(const GlyphBitmap& bitmap);
    const std::vector<std::unique_ptr<Texture2D>>& pages() const { return _pages; }

private:
    struct Shelf
    {
        int y, height, x;
    };

    bool Reserve(int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Texture2D>> _pages;
    std::vector<Shelf> _shelves; // of the last page; the earlier ones are full
    int _top = 0;                // first row above the last page's shelves
};

} // namespace engine
