#pragma once
// A chain of faces drawn as one font: each character comes from the first face that has it (DejaVu
// Sans for Latin, then Noto Sans SC for Chinese), and a character none has is drawn as the first
// face's missing-glyph box and reported once. Glyphs are rendered on demand, keyed by face, glyph and
// pixel size, into this font's own glyph pages. The faces themselves are shared by the process.
//
// The default font belongs to the current runtime: it is made on first use and dropped when the
// runtime goes, so each test starts with empty pages and fresh reports but reuses the opened faces.

#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// A character resolved to a face: `face` -1 when the font has no faces at all.
struct GlyphRef
{
    int face = -1;
    unsigned glyph = 0;
    float advanceEm = 0;
};

// A glyph rendered at one pixel size: where it is on its page, and its box in pixels from the pen.
struct GlyphImage
{
    AtlasSlot slot; // null page: nothing to draw (a space)
    int width = 0, height = 0, left = 0, top = 0;
};

class Font
{
public:
    // Largest pixel size glyphs are rendered at; bigger text scales its quads up.
    static constexpr int MAX_PIXEL_SIZE = 256;
    // The face index of a character drawn from the bitmap font ahead of the chain.
    static constexpr int BITMAP_FACE = -2;

    // The faces under the assets folder's Fonts/ folder that the default chain is made of.
    static const std::vector<std::string>& DefaultFaceFiles();

    // A font of these font files in order; null with `error` naming the file that failed.
    static std::shared_ptr<Font> Load(const std::vector<std::string>& paths, std::string& error);
    // The current runtime's default chain. Without its files an error naming the path is logged
    // once and texts draw nothing.
    static std::shared_ptr<Font> Default();
    // A font by the name of a file in the assets' Fonts/ folder, or of a registered bitmap font, ahead
    // of the default chain; empty for the default. An unknown name is logged once and gives the default.
    static std::shared_ptr<Font> Named(const std::string& name);
    // Whether `name` is a file of the Fonts folder or a registered bitmap font (what Named can put
    // ahead of the default chain).
    static bool Exists(const std::string& name);

    int faceCount() const { return int(_faces.size()); }
    const FontFace& face(int index) const { return *_faces[std::size_t(index)]; }
    // Line metrics of the first face, in ems.
    float ascenderEm() const;
    float lineHeightEm() const;

    // The face and glyph that draw `c`; the first face's missing glyph when none has it (reported).
    GlyphRef Resolve(char32_t c);
    // Whether some face has `c`, without reporting it.
    bool Has(char32_t c) const;
    const GlyphImage& Image(const GlyphRef& glyph, int pixelSize);
    const std::vector<std::unique_ptr<Texture2D>>& pages() const { return _atlas.pages(); }
    // Moves on when the bitmap font ahead of the chain gets a new character table.
    std::uint64_t version() const { return _bitmapFont ? _bitmapFont->version() : 0; }

private:
    // The bitmap font's character, when it has one; its images follow its current table.
    bool ResolveBitmap(char32_t c, GlyphRef& ref) const;
    const GlyphImage& BitmapImage(const GlyphRef& glyph, int pixelSize);

    std::shared_ptr<const BitmapFont> _bitmapFont;
    std::uint64_t _bitmapImagesVersion = 0;
    std::unordered_map<std::uint64_t, GlyphImage> _bitmapImages;
    std::vector<std::shared_ptr<FontFace>> _faces;
    std::unordered_map<char32_t, GlyphRef> _chars;
    std::unordered_map<std::uint64_t, GlyphImage> _images;
    std::unordered_set<char32_t> _reported;
    GlyphAtlas _atlas;
    GlyphBitmap _bitmap; // reused between renders
};

} // namespace engine
