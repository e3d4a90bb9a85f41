/*
 * Packs glyph bitmaps into texture pages and returns their corners. Add asks Reserve for room on
 * the last page and starts a new page when there is none; earlier pages are not revisited. Pages
 * are held by pointer, so slots stay valid as the list grows.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/ui/text/FontFace.h"

#include <string>

namespace engine {

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y)
{
    // The lowest shelf tall enough that this glyph does not waste most of.
    for (Shelf& shelf : _shelves) {
        // A glyph 20 high accepts shelves from 20 to 40 high.
        if (shelf.height >= height && shelf.height <= height * 2 && shelf.x + width <= PAGE_SIZE) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += width;
            return true;
        }
    }
    if (_top + height > PAGE_SIZE || width > PAGE_SIZE)
        return false;
    _shelves.push_back({_top, height, width});
    x = 0;
    y = _top;
    _top += height;
    return true;
}

AtlasSlot GlyphAtlas::Add(const GlyphBitmap& bitmap)
{
    const int width = bitmap.width + 2 * GUTTER, height = bitmap.height + 2 * GUTTER;
    if (bitmap.width <= 0 || bitmap.height <= 0 || width > PAGE_SIZE || height > PAGE_SIZE)
        return {};
    int x = 0, y = 0;
    if (_pages.empty() || !Reserve(width, height, x, y)) {
        _pages.push_back(std::make_unique<Texture2D>(PAGE_SIZE, PAGE_SIZE, TextureFormat::Alpha8,
                                                     "glyphs " + std::to_string(_pages.size())));
        _shelves.clear();
        _top = 0;
        // This cannot fail: the page is empty and the size was checked above.
        Reserve(width, height, x, y);
    }
    Texture2D& page = *_pages.back();
    std::vector<std::uint8_t>& pixels = page.mutablePixels();
    x += GUTTER;
    y += GUTTER;
    // The bitmap's rows run top-down, the page's bottom-up.
    for (int row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* src = bitmap.coverage.data() + std::size_t(row) * std::size_t(bitmap.width);
        // For a bitmap 3 high at y 1, row 0 lands on page row 3 and row 2 on row 1.
        const int pageRow = y + bitmap.height - 1 - row;
        std::copy(src, src + bitmap.width, pixels.begin() + std::ptrdiff_t(pageRow) * PAGE_SIZE + x);
    }
    page.MarkChanged();
    const float size = float(PAGE_SIZE);
    // The corners leave the gutter out: 10 pixels at x 1 span 1/1024 to 11/1024.
    return {
        &page, {float(x) / size, float(y) / size}, {float(x + bitmap.width) / size, float(y + bitmap.height) / size}};
}

} // namespace engine
