/*
 * Checks the UI drawing path at two levels. The first test builds one layout, draws it in a real
 * window, compares screenshot pixels with colours worked out by hand, then hashes the resulting
 * draw list against the same layout run headless. The fixture below it skips layout and feeds
 * hand-made draw lists to the renderer, reading the back buffer to check texture re-upload,
 * clipping and the freeing of idle textures. Screen positions count from the bottom left
 * throughout, while the saved picture counts rows from the top, so the pixel check flips y.
 */
#include "PngImage.h"

#include "engine/backend/desktop/DesktopWindow.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/desktop/UiRenderer.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>

using namespace engine;

namespace {

// A 1080x1920 reference drawn in a 270x480 window: a canvas unit is a quarter of a pixel, and canvas
// (0, 0) sits at pixel (135, 240).
constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

const Color BACKDROP{0.1f, 0.2f, 0.3f, 1};
const Color RED{0.9f, 0.1f, 0.1f, 1};
const Color GREEN{0.1f, 0.8f, 0.2f, 1};
const Color BLUE{0.1f, 0.2f, 0.9f, 1};
const Color YELLOW{0.95f, 0.9f, 0.1f, 1};
const Color MAGENTA{1, 0, 1, 1};

// The quadrants of the picture, rows bottom-up.
const unsigned char QUADRANTS[4][4] = {
    {255, 0, 0, 255},    // bottom-left
    {0, 255, 0, 255},    // bottom-right
    {0, 0, 255, 255},    // top-left
    {255, 255, 255, 255} // top-right
};

// The position is relative to the anchors, which the probes below take to be the parent's centre.
// A panel at (-300, 600) therefore has its middle at pixel (135 - 75, 240 + 150) = (60, 390), and
// its 400x200 units cover 100x50 pixels.
Image* AddImage(const char* name, Transform* parent, Vector2 position, Vector2 size, Color color)
{
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*o);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
}

// A rect with no image of its own, returned so that the caller can hang a group, a mask or a
// canvas on it.
Transform* AddNode(const char* name, Transform* parent, Vector2 position, Vector2 size)
{
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform& rt = RectTransform::Of(*o);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return &o->transform();
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture2D> texture)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
    // Moved last, because the name and the rect are read through the pointer, which is empty after
    // the move.
    sprite->texture = std::move(texture);
    return sprite;
}

// 8x8, one colour a quadrant, so that linear filtering keeps each quadrant's middle pure.
std::shared_ptr<Texture2D> QuadrantTexture()
{
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::Rgba8, "quadrants");
    std::vector<std::uint8_t>& pixels = texture->mutablePixels();
    // Row 0 is the bottom one. Pixel (5, 2) takes quadrant (2 / 4) * 2 + 5 / 4 = 1, green, and is
    // written at byte (2 * 8 + 5) * 4 = 84.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::memcpy(&pixels[std::size_t(y * 8 + x) * 4], QUADRANTS[(y / 4) * 2 + x / 4], 4);
    texture->MarkChanged();
    return texture;
}

// 8x8 coverage: the left half full, the right half empty below and half covered above.
std::shared_ptr<Texture2D> CoverageTexture()
{
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::Alpha8, "coverage");
    std::vector<std::uint8_t>& pixels = texture->mutablePixels();
    // One byte a pixel: the texture carries no colour, so what shows is the image's own colour at
    // this strength.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[std::size_t(y * 8 + x)] = x < 4 ? 255 : (y < 4 ? 0 : 128);
    texture->MarkChanged();
    return texture;
}

// The whole test layout; positions in canvas units from the canvas centre. The second nested canvas
// comes first among its siblings but sorts above the other.
void BuildUiLayout()
{
    SceneObject* root = SceneObject::Create("Ui");
    RectTransform::Of(*root);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Width and height both ask for the same scale, 270 / 1080 = 480 / 1920 = 0.25, so the match
    // value does not affect the result here.
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>();
    Transform* ui = &root->transform();

    Image* backdrop = AddImage("Backdrop", ui, {0, 0}, {0, 0}, BACKDROP);
    // With the anchors on opposite corners the size is added to the parent's, so a size of zero
    // fills the canvas.
    backdrop->rectTransform().anchorMin = {0, 0};
    backdrop->rectTransform().anchorMax = {1, 1};

    AddImage("Panel", ui, {-300, 600}, {400, 200}, RED);

    Transform* faded = AddNode("Faded", ui, {300, 600}, {400, 200});
    // The alpha sits on the parent while the child stays opaque white, so the probe sees 0.5 only
    // if the group's value reaches its children.
    faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage("White", faded, {0, 0}, {400, 200}, Color::White());

    Transform* mask = AddNode("Mask", ui, {-300, 100}, {400, 200});
    mask->gameObject().AddComponent<RectMask2D>();
    // Twice as wide as the mask. The mask ends at pixel 60 + 50 = 110 and the image would reach
    // 160, so the probe at x = 125 lies in the part that must be cut.
    AddImage("Wide", mask, {0, 0}, {800, 200}, GREEN);

    for (auto [name, order, position, color] :
         {std::tuple{"High", 10, Vector2{300, 200}, YELLOW}, std::tuple{"Low", 5, Vector2{200, 100}, BLUE}}) {
        // High covers pixels x 160..260, y 265..315 and Low x 135..235, y 240..290, so they
        // overlap around (200, 278). Low is the later sibling and would cover High there if
        // sortingOrder were ignored.
        Transform* nested = AddNode(name, ui, {0, 0}, {100, 100});
        auto* canvas = nested->gameObject().AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
        AddImage(name, nested, position, {400, 200}, color);
    }

    AddImage("Picture", ui, {-300, -400}, {400, 400}, Color::White())->sprite = SpriteOf(QuadrantTexture());
    AddImage("Glyphs", ui, {300, -400}, {400, 400}, MAGENTA)->sprite = SpriteOf(CoverageTexture());
    AddImage("Greyed", ui, {0, -800}, {400, 200}, RED)->grey = true;
}

// FNV-1a over the draw list as drawn: textures by what they are, not by address or id, so that two
// runs of the same layout compare equal.
struct Fnv
{
    std::uint64_t hash = 1469598103934665603ull;

    void Bytes(const void* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<const unsigned char*>(data)[i];
            hash *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes, so T must have no padding: stray bytes there could make equal
    // values hash differently.
    template <typename T> void Value(const T& v) { Bytes(&v, sizeof v); }
};

std::uint64_t HashOf(const DrawList& list)
{
    Fnv f;
    // Each array's length goes in before its contents, so that elements cannot shift from one
    // array to the next unnoticed.
    f.Value(list.vertices.size());
    for (const UiVertex& v : list.vertices)
        f.Value(v);
    f.Value(list.indices.size());
    f.Bytes(list.indices.data(), list.indices.size() * sizeof(std::uint32_t));
    f.Value(list.batches.size());
    for (const DrawBatch& b : list.batches) {
        if (b.texture) {
            f.Bytes(b.texture->name().data(), b.texture->name().size());
            f.Bytes(b.texture->pixels().data(), b.texture->pixels().size());
        }
        // Taken field by field, since the flag after the four floats may be followed by padding.
        for (float c : {b.clip.xMin, b.clip.yMin, b.clip.xMax, b.clip.yMax})
            f.Value(c);
        f.Value(b.clip.enabled);
        f.Value(b.grey);
        f.Value(b.firstIndex);
        f.Value(b.indexCount);
    }
    f.Value(list.items.size());
    for (const DrawItem& item : list.items) {
        f.Value(item.corners);
        f.Value(item.firstVertex);
        f.Value(item.vertexCount);
        f.Value(item.firstIndex);
        f.Value(item.indexCount);
        f.Value(item.canvasOrder);
    }
    return f.hash;
}

// Rounds to the nearest byte, as 0.55 gives 140.25 + 0.5, cut to 140. There is no clamping, so c
// must lie in 0..1.
int Channel(float c)
{
    return int(c * 255.0f + 0.5f);
}

// The colour at screen pixel (x, y), origin bottom-left as the UI counts.
::testing::AssertionResult PixelNear(const PngImage& image, int x, int y, Color expected, int tolerance = 4)
{
    // The picture's row 0 is the top one: y = 3 in a 480-pixel picture is row 476.
    const unsigned char* p = image.At(x, image.height - 1 - y);
    const int want[3] = {Channel(expected.r), Channel(expected.g), Channel(expected.b)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "at (" << x << ", " << y << ") drawn " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                   << " expected " << want[0] << "," << want[1] << "," << want[2];
    return ::testing::AssertionSuccess();
}

// Plain source-over blending on an opaque background. White at 0.5 over the backdrop gives (0.55,
// 0.6, 0.65), which is 140, 153, 166 in bytes.
Color Over(Color top, float alpha, Color below)
{
    return {top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
            top.b * alpha + below.b * (1 - alpha), 1};
}

Color FromBytes(const unsigned char* rgba)
{
    return {float(rgba[0]) / 255.0f, float(rgba[1]) / 255.0f, float(rgba[2]) / 255.0f, 1};
}

TEST(UiRender, TheLayoutDrawsInTheWindowAsLaidOut)
{
    std::uint64_t windowedHash = 0;
    {
        // The block ends this runtime before the headless one is built; only the hash and the
        // screenshot outlive it.
        engine::testing::TestRuntime rt;
        BuildUiLayout();
        WindowedOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.frames = 3;
        options.screenshotPath = "desktop-ui.png";
        options.realTime = false;
        options.sound = false; // drawing only
        WindowedResult result = RunWindowed(rt.runtime(), options);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(rt.runtime().screen().width, WIDTH) << "the screen is the window's drawable size";
        EXPECT_EQ(rt.runtime().screen().height, HEIGHT);
        windowedHash = HashOf(rt.runtime().ui().drawList());
    }

    PngImage image = PngImage::Load("desktop-ui.png");
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    struct Probe
    {
        const char* what;
        int x, y;
        Color color;
    };
    // Only r holds the result, about 0.339 or byte 86; the probe repeats it in all three channels.
    const Color greyRed{0.299f * RED.r + 0.587f * RED.g + 0.114f * RED.b, 0, 0};
    // The picture spans x 10..110, so a texel is 12.5 pixels wide and filtering mixes the two
    // halves only between about x = 54 and 66. The probes at 35 and 85 stay clear of that band.
    const Probe probes[] = {
        {"backdrop in a corner", 3, 3, BACKDROP},
        {"plain panel", 60, 390, RED},
        {"group at half alpha", 210, 390, Over(Color::White(), 0.5f, BACKDROP)},
        {"masked child inside the mask", 60, 265, GREEN},
        {"masked child outside the mask", 125, 265, BACKDROP},
        {"lower canvas alone", 150, 250, BLUE},
        {"overlap: higher sorting order on top", 200, 278, YELLOW},
        {"higher canvas alone", 250, 305, YELLOW},
        {"picture bottom-left", 35, 115, FromBytes(QUADRANTS[0])},
        {"picture bottom-right", 85, 115, FromBytes(QUADRANTS[1])},
        {"picture top-left", 35, 165, FromBytes(QUADRANTS[2])},
        {"picture top-right", 85, 165, FromBytes(QUADRANTS[3])},
        {"coverage full", 185, 140, MAGENTA},
        {"coverage none", 235, 115, BACKDROP},
        {"coverage half", 235, 165, Over(MAGENTA, 128.0f / 255.0f, BACKDROP)},
        {"grey flag", 135, 40, {greyRed.r, greyRed.r, greyRed.r, 1}},
    };
    for (const Probe& probe : probes)
        EXPECT_TRUE(PixelNear(image, probe.x, probe.y, probe.color)) << probe.what;

    engine::testing::TestRuntime headless;
    // No window sets the size here, so it is given before the first step; the draw list is in
    // screen pixels and would differ at another size. Three steps match the three windowed frames.
    headless.runtime().screen().width = WIDTH;
    headless.runtime().screen().height = HEIGHT;
    BuildUiLayout();
    headless.Step(3);
    EXPECT_EQ(HashOf(headless.runtime().ui().drawList()), windowedHash) << "the same UI windowed and headless";
}

// Draws single lists straight through the renderer and reads the window back.
class UiRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window comes first, as Init needs a current GL context. A failure here keeps the
        // test body from running.
        ASSERT_EQ(_window.Open(64, 64, "ui"), "");
        ASSERT_EQ(_renderer.Init(), "");
    }

    // A quad over the whole window showing `texture` (white when null), after clearing to black.
    void DrawQuad(const Texture2D* texture, ClipRect clip = {})
    {
        DrawList list;
        // Corners are in window pixels, and dividing by 64 turns them into texture coordinates
        // 0..1. The six indices make two triangles sharing the diagonal from corner 0 to corner 2.
        const Vector2 corners[4] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}};
        for (const Vector2& c : corners)
            list.vertices.push_back({c, {c.x / 64, c.y / 64}, Color::White()});
        list.indices = {0, 1, 2, 0, 2, 3};
        list.batches.push_back({texture, clip, false, 0, 6});
        Draw(list);
    }

    void Draw(const DrawList& list)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        _renderer.Draw(list, 64, 64);
    }

    // Window pixel, origin bottom-left.
    std::array<int, 3> PixelAt(int x, int y)
    {
        unsigned char p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Nothing swaps the buffers after Draw, so the result is still in the back buffer. GL
        // counts rows from the bottom, so y needs no flip.
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    // Declared before the renderer so that it is destroyed after it, while the renderer may still
    // have GL objects to release.
    DesktopWindow _window;
    UiRenderer _renderer;
};

TEST_F(UiRendererTest, ChangedPixelsAreUploadedAgain)
{
    Texture2D texture(1, 1, TextureFormat::Rgba8, "swatch");
    texture.mutablePixels() = {255, 0, 0, 255};
    texture.MarkChanged();
    DrawQuad(&texture);
    EXPECT_EQ(PixelAt(32, 32), (std::array<int, 3>{255, 0, 0}));

    texture.mutablePixels() = {0, 0, 255, 255};
    // Writing the pixels alone does not reach the screen: the upload is tied to the version that
    // MarkChanged moves on, so the old red stays until that call.
    DrawQuad(&texture);
    EXPECT_EQ(PixelAt(32, 32), (std::array<int, 3>{255, 0, 0})) << "unchanged version, kept upload";
    texture.MarkChanged();
    DrawQuad(&texture);
    EXPECT_EQ(PixelAt(32, 32), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(UiRendererTest, AClipCutsAlongScreenPixelsFromTheBottomLeft)
{
    // The minimum edges are inside and the maximum edges outside: columns 8..19 and rows 4..39 are
    // drawn.
    DrawQuad(nullptr, {8, 4, 20, 40, true});
    EXPECT_EQ(PixelAt(8, 4), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(PixelAt(19, 39), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(PixelAt(7, 10), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PixelAt(20, 10), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PixelAt(10, 3), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(PixelAt(10, 40), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(UiRendererTest, TexturesUnusedForAWhileAreFreed)
{
    Texture2D texture(2, 2, TextureFormat::Alpha8, "page");
    texture.mutablePixels().assign(4, 255);
    DrawQuad(&texture);
    EXPECT_EQ(_renderer.textureCount(), 1u);
    DrawList empty;
    // Every Draw counts as a frame, even with an empty list. After exactly UNUSED_FRAMES idle
    // draws the texture is still held; the next one drops it.
    for (std::uint64_t i = 0; i < GlTextureCache::UNUSED_FRAMES; ++i)
        Draw(empty);
    EXPECT_EQ(_renderer.textureCount(), 1u) << "kept while recently drawn";
    Draw(empty);
    EXPECT_EQ(_renderer.textureCount(), 0u);
}

} // namespace
