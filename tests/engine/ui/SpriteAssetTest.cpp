// Sprites loaded by address from their descriptors: the PNG decoded bottom-up and shared, and every
// bad descriptor refused with its file and key.

#include "engine/ui/SpriteAsset.h"
#include "engine/assets/AssetManager.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Sprite;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

// An assets folder of its own: a 4x2 image whose top row is red and bottom row blue, and descriptors.
class SpriteFolder
{
public:
    fs::path root;

    SpriteFolder()
    {
        // The process id keeps test processes running at once apart. Within one process the path
        // is the same every time, so two of these folders must not exist together: the second
        // would wipe the first.
        root = fs::temp_directory_path() / ("nitro-sprite-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets/Sprites");
        std::vector<unsigned char> pixels;
        // Rows are written top first, as PNG stores them. Alpha grows along x as 0, 60, 120, 180,
        // so each column can be told apart.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                pixels.insert(pixels.end(), {std::uint8_t(y == 0 ? 255 : 0), 0, std::uint8_t(y == 0 ? 0 : 255),
                                             std::uint8_t(x * 60)});
        std::string png;
        // The writer hands over its bytes through a callback, which appends them in case they come
        // in pieces. The last argument is the length of a row: 4 pixels of 4 bytes.
        stbi_write_png_to_func(
            [](void* out, void* data, int size) { static_cast<std::string*>(out)->append((const char*)data, size); },
            &png, 4, 2, 4, pixels.data(), 16);
        Write("assets/Sprites/Strip.png", png);
        // Named like a PNG but with other content, so it can be refused only by looking at the
        // bytes.
        Write("assets/Sprites/Fake.png", "GIF89a not a png at all");
        // A good image just outside the assets folder: when it is refused, the path must be the
        // reason and not the picture.
        Write("outside.png", png);
    }
    ~SpriteFolder() { fs::remove_all(root); }

    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // return. The directory must exist already, as a stream does not create one.
    void Write(const std::string& relative, const std::string& bytes)
    {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }

    // A catalog of one descriptor per entry, addressed by its name.
    void Catalog(const std::vector<std::pair<std::string, std::string>>& descriptors)
    {
        std::string catalog = "{";
        for (const auto& [name, json] : descriptors) {
            Write("assets/Sprites/" + name + ".json", json);
            // A comma goes before each entry but the first, which is known by the text still being
            // just the opening brace. One entry gives {"Good": "Sprites/Good.json"}. Names are not
            // escaped, so they must hold no quotes or backslashes.
            catalog += (catalog.size() > 1 ? ",\"" : "\"") + name + "\": \"Sprites/" + name + ".json\"";
        }
        Write("assets/catalog.json", catalog + "}");
    }

    // Only the inner folder is handed to the runtime, which leaves outside.png beyond its root.
    TestRuntimeOptions Options() const
    {
        TestRuntimeOptions o;
        o.assetsDir = (root / "assets").string();
        return o;
    }
};

TEST(SpriteAsset, LoadsTheImageBottomUpAndSharesItsTexture)
{
    SpriteFolder folder;
    folder.Catalog({{"Whole", R"({"image": "Sprites/Strip.png"})"},
                    {"Part", R"({"image": "Sprites/Strip.png", "rect": [1, 0, 3, 2], "border": [1, 0, 1, 1],
                                 "pixelsPerUnit": 2})"}});
    TestRuntime rt(folder.Options());
    auto& assets = rt.runtime().assets();
    std::shared_ptr<Sprite> whole = assets.Load<Sprite>("Whole");
    std::shared_ptr<Sprite> part = assets.Load<Sprite>("Part");
    ASSERT_TRUE(whole && part);
    EXPECT_EQ(whole->texture, part->texture) << "one texture per image";
    // A descriptor without a rect covers the whole image.
    EXPECT_EQ(whole->rect, (engine::Rect{0, 0, 4, 2}));
    // Given as x, y, width and height: 1 + 3 = 4 just reaches the right edge, so this is the
    // widest rect that fits from there.
    EXPECT_EQ(part->rect, (engine::Rect{1, 0, 3, 2}));
    EXPECT_EQ(part->border, (engine::Vector4{1, 0, 1, 1}));
    EXPECT_EQ(part->pixelsPerUnit, 2);
    EXPECT_EQ(whole->name, "Whole");

    const engine::Texture2D& t = *whole->texture;
    ASSERT_EQ(t.format(), engine::TextureFormat::Rgba8);
    ASSERT_EQ(t.pixels().size(), 4u * 2 * 4);
    // Row 0 is the bottom of the picture: blue; row 1 the top: red. Alpha runs along x.
    EXPECT_EQ(t.pixels()[2], 255);
    // Byte 16 starts the second row, after 4 pixels of 4 bytes. That pixel has alpha 0 and still
    // full red, so colours are not multiplied by alpha.
    EXPECT_EQ(t.pixels()[16 + 0], 255);
    // The fourth byte of the last pixel in the bottom row: 3 * 60 = 180.
    EXPECT_EQ(t.pixels()[3 * 4 + 3], 180);
}

TEST(SpriteAsset, ABadDescriptorIsRefusedWithItsFileAndKey)
{
    struct Case
    {
        const char* name;
        const char* json;
        const char* expected; // in the error
    };
    // Two cases fail by a single pixel on an image 4 wide: the rect that starts at 2 and is 3 wide
    // ends at 5, and the borders of 2 and 3 add up to 5.
    const Case cases[] = {
        {"MissingImage", R"({"image": "Sprites/None.png"})", "Sprites/MissingImage.json: image"},
        {"NoImage", R"({"rect": [0, 0, 1, 1]})", "Sprites/NoImage.json: image"},
        {"NotAPng", R"({"image": "Sprites/Fake.png"})", "is not a PNG"},
        {"OutsideTheFolder", R"({"image": "../outside.png"})", "'..' is not allowed"},
        {"RectOutsideTheImage", R"({"image": "Sprites/Strip.png", "rect": [2, 0, 3, 2]})",
         "Sprites/RectOutsideTheImage.json: rect"},
        {"RectOfThreeNumbers", R"({"image": "Sprites/Strip.png", "rect": [0, 0, 3]})", "rect"},
        {"NegativeBorder", R"({"image": "Sprites/Strip.png", "border": [-1, 0, 0, 0]})",
         "Sprites/NegativeBorder.json: border"},
        {"BorderWiderThanTheRect", R"({"image": "Sprites/Strip.png", "border": [2, 0, 3, 0]})", "border is wider than"},
        {"ZeroPixelsPerUnit", R"({"image": "Sprites/Strip.png", "pixelsPerUnit": 0})", "pixelsPerUnit"},
    };
    SpriteFolder folder;
    std::vector<std::pair<std::string, std::string>> descriptors;
    for (const Case& c : cases)
        descriptors.emplace_back(c.name, c.json);
    // All the bad descriptors share one catalog, so one that fails must not keep the next from
    // being tried.
    folder.Catalog(descriptors);
    TestRuntime rt(folder.Options());
    for (const Case& c : cases) {
        std::string error;
        // The failure comes back as a null sprite with the reason in the string, which is fresh
        // for each case so that no earlier message can match.
        EXPECT_EQ(rt.runtime().assets().TryLoad<Sprite>(c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    // A failed decode keeps nothing: the good image still loads afterwards.
    folder.Catalog({{"Good", R"({"image": "Sprites/Strip.png"})"}});
    // A second runtime, started after the catalog was rewritten, so that it reads the new entries.
    TestRuntime again(folder.Options());
    EXPECT_TRUE(again.runtime().assets().Load<Sprite>("Good"));
}

} // namespace
