#pragma once
// A TrueType font baked into a one-channel glyph atlas (printable ASCII), and the layout of a
// world-space text into glyph quads. Needs no GL: the renderer uploads the atlas.

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

#include <string>
#include <vector>

namespace engine {

// One glyph of a laid-out text: corners in line heights (x right, y up, the anchor at 0, 0) and
// its place in the atlas (0..1, v down).
struct GlyphQuad
{
    Vector2 min, max;
    Vector2 uvMin, uvMax;
};

class TextFont
{
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int ATLAS_SIZE = 512;
    static constexpr float PIXEL_HEIGHT = 48.0f;

    TextFont();
    ~TextFont();

    // Reads and bakes the font; the error names the file. Empty on success.
    std::string Load(const std::string& path);
    bool loaded() const { return !_atlas.empty(); }

    // Lines split at '\n'; characters outside printable ASCII are drawn as '?'.
    std::vector<GlyphQuad> Layout(const std::string& text, TextAnchor anchor, TextAlignment alignment) const;

    const std::vector<unsigned char>& atlas() const { return _atlas; }

private:
    float LineWidth(const std::string& line) const;

    std::vector<unsigned char> _atlas;
    std::vector<char> _baked; // the font library's per-glyph records
    float _ascent = 0.0f;     // pixels above the baseline
    float _lineHeight = 1.0f; // pixels from one baseline to the next
};

} // namespace engine
