/*
 * Turns characters into drawable glyphs in two steps: Resolve picks a face and glyph, then Image
 * gives the picture at one pixel size, rendering it into the font's atlas on the first request.
 * Default and Named keep their fonts in one store that is reset as a whole, fallbacks included, so
 * a failure is logged once and not per text. Where a bitmap font stands ahead of the faces, both
 * steps turn to it first, and its glyphs carry BITMAP_FACE to keep them apart from those of the
 * chain.
 */
#include "engine/ui/text/Font.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

namespace engine {

namespace {

struct RuntimeFonts
{
    std::shared_ptr<Font> defaultFont;
    bool defaultFailed = false;
    std::map<std::string, std::shared_ptr<Font>> named;
};

RuntimeFonts g_fonts;
StaticReset s_reset([] { g_fonts = {}; });

std::string FontsDir()
{
    return Runtime::Current().assets().AssetsDir() + "/Fonts/";
}

} // namespace

const std::vector<std::string>& Font::DefaultFaceFiles()
{
    static const std::vector<std::string> files = {"DejaVuSans.ttf", "NotoSansSC.otf"};
    return files;
}

// One file that fails to open fails the whole chain; faces opened before it stay in FontFace's
// cache.
std::shared_ptr<Font> Font::Load(const std::vector<std::string>& paths, std::string& error)
{
    auto font = std::make_shared<Font>();
    for (const std::string& path : paths) {
        std::shared_ptr<FontFace> face = FontFace::Open(path, error);
        if (!face)
            return nullptr;
        font->_faces.push_back(std::move(face));
    }
    return font;
}

std::shared_ptr<Font> Font::Default()
{
    if (g_fonts.defaultFont)
        return g_fonts.defaultFont;
    std::vector<std::string> paths;
    for (const std::string& file : DefaultFaceFiles())
        paths.push_back(FontsDir() + file);
    std::string error;
    g_fonts.defaultFont = Load(paths, error);
    if (!g_fonts.defaultFont) {
        Log::Error("Font: " + error + "; texts are not drawn");
        // An empty font takes the place of the failed one, so later calls return early without
        // trying the files or logging again. Its Resolve gives face -1, for which Image has
        // nothing to draw.
        g_fonts.defaultFont = std::make_shared<Font>();
    }
    return g_fonts.defaultFont;
}

bool Font::Exists(const std::string& name)
{
    if (BitmapFont::Registered(name))
        return true;
    // The overload with an error code reports a failed check as false instead of throwing.
    std::error_code ec;
    return !name.empty() && name.find("..") == std::string::npos &&
           std::filesystem::is_regular_file(FontsDir() + name, ec);
}

// The first answer for a name is kept, so a bitmap font has to be registered before its name is
// first asked for. A registered font wins over a file of the same name.
std::shared_ptr<Font> Font::Named(const std::string& name)
{
    if (name.empty())
        return Default();
    if (auto found = g_fonts.named.find(name); found != g_fonts.named.end())
        return found->second;
    std::shared_ptr<Font> base = Default();
    if (std::shared_ptr<BitmapFont> bitmap = BitmapFont::Registered(name)) {
        auto font = std::make_shared<Font>();
        font->_bitmapFont = std::move(bitmap);
        // The faces are shared with the default font, but the glyph pages and caches are this
        // font's own.
        font->_faces = base->_faces;
        return g_fonts.named.emplace(name, font).first->second;
    }
    std::string error;
    // A name with ".." is not opened at all, which leaves the error empty and selects the general
    // message below.
    std::shared_ptr<FontFace> face =
        name.find("..") == std::string::npos ? FontFace::Open(FontsDir() + name, error) : nullptr;
    std::shared_ptr<Font> font;
    if (face) {
        font = std::make_shared<Font>();
        font->_faces.push_back(std::move(face));
        font->_faces.insert(font->_faces.end(), base->_faces.begin(), base->_faces.end());
    } else {
        Log::Error("Font '" + name + "': " + (error.empty() ? "not a file of the Fonts folder" : error) +
                   "; the default font is used");
        font = base;
    }
    // The fallback is stored under the unknown name too, which is what keeps the error to one
    // report.
    g_fonts.named.emplace(name, font);
    return font;
}

float Font::ascenderEm() const
{
    // A bitmap font's em is its line.
    if (_bitmapFont && _bitmapFont->lineHeight > 0.0f)
        return _bitmapFont->baseline / _bitmapFont->lineHeight;
    return _faces.empty() ? 0.8f : _faces.front()->ascenderEm();
}

float Font::lineHeightEm() const
{
    if (_bitmapFont && _bitmapFont->lineHeight > 0.0f)
        return 1.0f;
    return _faces.empty() ? 1.0f : _faces.front()->lineHeightEm();
}

// Advances are stored in ems, with the line height as the em: an advance of 16 on a line of 32 is
// 0.5, or 32 pixels at size 64. A line height of 0 or less would break that division, so such a
// font is passed over and the faces answer.
bool Font::ResolveBitmap(char32_t c, GlyphRef& ref) const
{
    const CharacterInfo* info = _bitmapFont && _bitmapFont->lineHeight > 0.0f ? _bitmapFont->Find(c) : nullptr;
    if (!info)
        return false;
    ref = {BITMAP_FACE, unsigned(c), float(info->advance) / _bitmapFont->lineHeight};
    return true;
}

const GlyphImage& Font::BitmapImage(const GlyphRef& glyph, int pixelSize)
{
    // The table can be replaced while this font lives, and images hold corners and sizes copied
    // from the old one.
    if (_bitmapImagesVersion != _bitmapFont->version()) {
        _bitmapImages.clear();
        _bitmapImagesVersion = _bitmapFont->version();
    }
    const std::uint64_t key = (std::uint64_t(glyph.glyph) << 16) | std::uint64_t(pixelSize);
    if (auto found = _bitmapImages.find(key); found != _bitmapImages.end())
        return found->second;
    GlyphImage image;
    if (const CharacterInfo* info = _bitmapFont->Find(char32_t(glyph.glyph)); info && _bitmapFont->texture) {
        const float scale = float(pixelSize) / _bitmapFont->lineHeight;
        // The table counts y from the top of the line; the layout from the baseline.
        image.slot = {_bitmapFont->texture.get(), info->uvBottomLeft, info->uvTopRight};
        // With a line of 32, a baseline of 26 and size 64 the scale is 2. A box with x from 1 to
        // 11 and y from -26 to -4 becomes 20 wide and 44 high, with left 2 and top (-4 + 26) * 2 =
        // 44, so it stands on the baseline.
        image.width = int(std::lround(float(info->maxX - info->minX) * scale));
        image.height = int(std::lround(float(info->maxY - info->minY) * scale));
        image.left = int(std::lround(float(info->minX) * scale));
        image.top = int(std::lround((float(info->maxY) + _bitmapFont->baseline) * scale));
    }
    return _bitmapImages.emplace(key, image).first->second;
}

bool Font::Has(char32_t c) const
{
    if (GlyphRef ref; ResolveBitmap(c, ref))
        return true;
    return std::any_of(_faces.begin(), _faces.end(), [c](const auto& face) { return face->GlyphIndex(c) != 0; });
}

GlyphRef Font::Resolve(char32_t c)
{
    // Bitmap characters are asked for before the cache and not stored in it, since a new table may
    // add or drop them. The cache holds only what the faces answered.
    if (GlyphRef ref; ResolveBitmap(c, ref))
        return ref;
    if (auto found = _chars.find(c); found != _chars.end())
        return found->second;
    GlyphRef ref;
    for (std::size_t i = 0; i < _faces.size() && ref.face < 0; ++i) {
        if (unsigned glyph = _faces[i]->GlyphIndex(c); glyph != 0)
            ref = {int(i), glyph, _faces[i]->AdvanceEm(glyph)};
    }
    // Glyph 0 is the missing-glyph box. A font without faces skips this and keeps face -1.
    if (ref.face < 0 && !_faces.empty()) {
        ref = {0, 0, _faces.front()->AdvanceEm(0)};
        if (_reported.insert(c).second)
            Log::Warning("Font: no face has " + CodePointName(c) + "; it is drawn as a box");
    }
    _chars.emplace(c, ref);
    return ref;
}

// The reference outlives later insertions, as map elements do not move, but one to a bitmap glyph
// ends when a new table clears those images.
const GlyphImage& Font::Image(const GlyphRef& glyph, int pixelSize)
{
    // Clamping comes before the key is built, so sizes 300 and 256 share one image, and the size
    // fits the key's low 16 bits.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    if (glyph.face == BITMAP_FACE && _bitmapFont)
        return BitmapImage(glyph, pixelSize);
    // Face, glyph and size take separate bits: face 1, glyph 5, size 32 gives 1 << 48 | 5 << 16 |
    // 32.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(glyph.face)) << 48) | (std::uint64_t(glyph.glyph) << 16) |
                              std::uint64_t(pixelSize);
    if (auto found = _images.find(key); found != _images.end())
        return found->second;
    GlyphImage image;
    if (glyph.face >= 0 && _faces[std::size_t(glyph.face)]->Render(glyph.glyph, pixelSize, _bitmap)) {
        image.slot = _atlas.Add(_bitmap);
        image.width = _bitmap.width;
        image.height = _bitmap.height;
        image.left = _bitmap.left;
        image.top = _bitmap.top;
    }
    // Glyphs that failed to render are stored as well, with a null page, so they are not tried
    // again.
    return _images.emplace(key, image).first->second;
}

} // namespace engine
