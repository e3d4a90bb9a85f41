#pragma once
// One font file opened with FreeType, shared by the whole process: every runtime of a test run asks
// for the same faces, and opening them once keeps a fresh runtime cheap. A face answers which glyph
// draws a character, the glyph's advance in ems and renders glyphs at a pixel size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// A rendered glyph: coverage rows top-down, offsets in pixels from the pen on the baseline.
struct GlyphBitmap
{
    int width = 0, height = 0;
    int left = 0, top = 0; // from the pen to the bitmap's left edge, and up to its top row
    std::vector<std::uint8_t> coverage;
};

class FontFace
{
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face of this file, opened on first use; null with `error` naming the file when it cannot be.
    static std::shared_ptr<FontFace> Open(const std::string& path, std::string& error);

    const std::string& path() const { return _path; }
    const std::string& familyName() const { return _family; }
    // 0 (the missing glyph) when the face has no glyph for `c`.
    unsigned GlyphIndex(char32_t c) const;
    float AdvanceEm(unsigned glyph) const;
    // Line metrics in ems: above the baseline, below it (positive) and baseline to baseline.
    float ascenderEm() const { return _ascender; }
    float descenderEm() const { return _descender; }
    float lineHeightEm() const { return _lineHeight; }
    // False when FreeType cannot render it; `out` is then an empty bitmap.
    bool Render(unsigned glyph, int pixelSize, GlyphBitmap& out) const;

private:
    FontFace(FT_FaceRec_* face, std::string path);

    FT_FaceRec_* _face;
    std::string _path;
    std::string _family;
    float _ascender = 0, _descender = 0, _lineHeight = 1;
};

} // namespace engine
