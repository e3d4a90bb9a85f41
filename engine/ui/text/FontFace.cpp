/*
 * Opens font files through FreeType and hands out one shared face per path from a process-wide
 * cache. Open checks that a face is scalable and has a Unicode map, which the other methods rely
 * on. Since fonts share a face, its current size and glyph slot are shared state that Render sets
 * anew on each call.
 */
#include "engine/ui/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <map>

namespace engine {

namespace {

// Never destroyed: faces may be released from other statics at exit, after this would be gone.
struct FaceCache
{
    FT_Library library = nullptr;
    std::map<std::string, std::shared_ptr<FontFace>> faces;
};

FaceCache& Cache()
{
    static FaceCache& cache = *new FaceCache;
    return cache;
}

} // namespace

// Takes over the FreeType face. Its descender is negative below the baseline, so the sign is
// turned: with 2048 units per em, 1536 and -512 become 0.75 and 0.25, and a missing height falls
// back to their sum, 1.0.
FontFace::FontFace(FT_FaceRec_* face, std::string path) : _face(face), _path(std::move(path))
{
    _family = face->family_name ? face->family_name : "";
    const float em = face->units_per_EM > 0 ? float(face->units_per_EM) : 1000.0f;
    _ascender = float(face->ascender) / em;
    _descender = float(-face->descender) / em;
    _lineHeight = face->height > 0 ? float(face->height) / em : _ascender + _descender;
}

FontFace::~FontFace()
{
    FT_Done_Face(_face);
}

// The path is the key exactly as written. Failures are not cached, so a later call tries the file
// again.
std::shared_ptr<FontFace> FontFace::Open(const std::string& path, std::string& error)
{
    FaceCache& cache = Cache();
    if (auto found = cache.faces.find(path); found != cache.faces.end())
        return found->second;
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
        cache.library = nullptr;
        error = "font '" + path + "': FreeType did not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(cache.library, path.c_str(), 0, &face) != 0) {
        error = "font '" + path + "' is missing or not a font file";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        error = "font '" + path + "' has no scalable outlines with a Unicode character map";
        return nullptr;
    }
    std::shared_ptr<FontFace> opened(new FontFace(face, path));
    cache.faces.emplace(path, opened);
    return opened;
}

unsigned FontFace::GlyphIndex(char32_t c) const
{
    return FT_Get_Char_Index(_face, FT_ULong(c));
}

float FontFace::AdvanceEm(unsigned glyph) const
{
    FT_Fixed advance = 0;
    // Without scaling the advance comes in font units, whatever size Render set last: 1024 of 2048
    // units is 0.5 em.
    if (FT_Get_Advance(_face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0.0f;
    return float(advance) / float(_face->units_per_EM);
}

bool FontFace::Render(unsigned glyph, int pixelSize, GlyphBitmap& out) const
{
    out = {};
    if (FT_Set_Pixel_Sizes(_face, 0, FT_UInt(pixelSize)) != 0 ||
        FT_Load_Glyph(_face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    const FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The copy below takes one byte per pixel, which other pixel modes do not give.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return false;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows are pitch bytes apart, which may include padding beyond the width. The pixels are
        // copied out because the next glyph loaded reuses the slot.
        const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + std::ptrdiff_t(row) * out.width);
    }
    return true;
}

} // namespace engine
