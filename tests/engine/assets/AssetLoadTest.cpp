/*
 * Exercises loading assets by address and text by path, from the wording of errors to the frame in
 * which a deferred load completes. Each test builds its own TestRuntime, and the static Assets
 * calls then work against that runtime's manager and log. Error tests clear the captured log
 * before each case, so that a count of one belongs to that case alone. Deferred tests set
 * loadFrames before asking for the load, then step frames by hand and check the operation between
 * steps.
 */
#include "AssetFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace assettest;
using engine::Assets;
using engine::LogLevel;
using engine::testing::TestRuntime;

namespace {

// A second record type for JSON that Tuning also reads. It lets the cache test ask for one address
// under two types, and keeps the link tests to a single field.
struct TitleOnly
{
    std::string title;

    void Fields(engine::Archive& a) { a("title", title); }
};

// Awaits a load from a routine, as game code does.
class AwaitingLoader : public engine::Component
{
public:
    std::shared_ptr<Tuning> data;
    bool finished = false;
    std::uint64_t resumedFrame = 0;

    engine::Routine Run(std::string address)
    {
        // A failed load resumes the routine too, with null data, so finished becomes true either
        // way and callers must look at data to tell the outcomes apart.
        data = co_await Assets::LoadAsync<Tuning>(address);
        // Read after the await, so it holds the frame in which the routine continued and not the
        // one in which it was started.
        resumedFrame = engine::Runtime::Current().time().frameCount;
        finished = true;
    }
};

// A scratch assets folder with links in and out of it and a bad catalog entry; removed with the test.
class LinkedFolder
{
public:
    LinkedFolder()
    {
        namespace fs = std::filesystem;
        // The process id keeps test processes running at the same time out of each other's
        // folders. Clearing first matters because ids are reused, and a leftover link would make
        // create_symlink throw.
        root = fs::temp_directory_path() / ("nitro-assets-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets/Text");
        fs::create_directories(root / "elsewhere");
        // Three entries take different routes: a link to a file inside, a link to a file outside,
        // and an ordinary file name reached through a linked directory. The fourth is a number
        // where a path string belongs.
        Write("assets/catalog.json",
              R"({"Alias": "alias.json", "Link": "link.json", "Deep": "dir/inner.json", "Number": 7})");
        Write("assets/real.json", R"({"title": "inside"})");
        Write("outside.json", R"({"title": "outside"})");
        Write("outside.txt", "secret");
        Write("elsewhere/inner.json", R"({"title": "elsewhere"})");
        // A relative link target is resolved from the directory that holds the link, not from the
        // working directory. From assets/Text, "../../outside.txt" therefore reaches outside.txt
        // in the scratch root.
        fs::create_symlink("real.json", root / "assets/alias.json");
        fs::create_symlink("../outside.json", root / "assets/link.json");
        fs::create_directory_symlink("../elsewhere", root / "assets/dir");
        fs::create_symlink("../../outside.txt", root / "assets/Text/Leak.txt");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links need no
    // separate handling.
    ~LinkedFolder() { std::filesystem::remove_all(root); }

    std::filesystem::path root;

private:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step. It does not create directories; the constructor makes them first.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
};

using Snapshot = std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>;

// Maps each path to its size and last write time. Directories get size 0 because file_size is not
// meaningful for them, but their write time still shows when an entry was added or removed.
Snapshot TakeSnapshot(const std::filesystem::path& dir)
{
    Snapshot s;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        s[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return s;
}

} // namespace

TEST(AssetLoad, BadAddressesAndPathsGiveOneErrorNamingTheAddress)
{
    TestRuntime rt(FixtureOptions());
    // A load that works comes first, so the failures below can't be blamed on a fixture folder
    // that was not found.
    ASSERT_TRUE(Assets::Load<Tuning>("Config/Tuning"));

    struct Case
    {
        const char* address;
        const char* fragment;
    };
    const Case cases[] = {
        {"No/Such/Address", "unknown address"},
        {"", "no address given"},
        {"Escape/Parent", "catalog path \"../outside.json\": '..' is not allowed"},
        {"Escape/Nested", "'..' is not allowed"},
        {"Escape/Absolute", "absolute paths are not allowed"},
        {"Escape/Backslash", "backslash"},
        {"Escape/Directory", "not a regular file"},
        {"Missing/File", "no file 'Config/NotThere.json'"},
        {"Config/Broken", "Config/Broken.json: malformed JSON at line 4, column 12"},
        {"Config/WrongType", "Config/WrongType.json: levels[3].targets: expected an array"},
    };
    // Mirrors the shape needed by the Config/WrongType row. The expected location
    // levels[3].targets combines the outer key, the zero-based element index and the inner key.
    struct Levels
    {
        struct Level
        {
            std::vector<int> targets;
            void Fields(engine::Archive& a) { a("targets", targets); }
        };
        std::vector<Level> levels;
        void Fields(engine::Archive& a) { a("levels", levels); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        rt.log().ClearCaptured();
        EXPECT_EQ(Assets::Load<Levels>(c.address), nullptr);
        // The exact count catches a failure that is reported twice, for example once where it is
        // found and again by the caller. It also makes back() below the message of this case.
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        EXPECT_NE(error.find("asset '" + std::string(c.address) + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(AssetLoad, LinksMayNotLeadOutOfTheAssetsFolder)
{
    LinkedFolder folder;
    // The folder is declared before the runtime, so the runtime is destroyed first and the files
    // outlive it.
    TestRuntime rt(FixtureOptions(folder.root / "assets"));
    // A bad catalog entry is reported and dropped by itself; the loads below show that the other
    // entries stay usable.
    EXPECT_FALSE(Assets::Manager().HasAddress("Number"));
    EXPECT_TRUE(rt.log().Contains("asset catalog: catalog.json: Number: expected a path string", LogLevel::Error));
    auto alias = Assets::Load<TitleOnly>("Alias");
    ASSERT_TRUE(alias) << "a link that stays inside the folder is fine";
    EXPECT_EQ(alias->title, "inside");

    // Deep ends in a regular file, elsewhere/inner.json, and only a directory on the way is a
    // link. Checking the last path component alone would let it through.
    for (const char* address : {"Link", "Deep"}) {
        SCOPED_TRACE(address);
        rt.log().ClearCaptured();
        EXPECT_EQ(Assets::Load<TitleOnly>(address), nullptr);
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(rt.log().Contains("leads outside the assets folder", LogLevel::Error));
    }
    rt.log().ClearCaptured();
    EXPECT_FALSE(Assets::LoadText("Text/Leak"));
    EXPECT_TRUE(rt.log().Contains("text resource 'Text/Leak': 'Text/Leak.txt' leads outside", LogLevel::Error));
}

TEST(AssetLoad, TextResourcesAreTxtFilesBelowTheAssetsFolder)
{
    TestRuntime rt(FixtureOptions());
    auto text = Assets::LoadText("ConfigTable/Language");
    ASSERT_TRUE(text);
    // The comparison is byte for byte: the UTF-8 sequences, tabs and final newline must come back
    // unchanged.
    EXPECT_EQ(*text, "key\tzh\ten\n1\t\xe4\xbd\xa0\xe5\xa5\xbd\tHello\n");

    struct Case
    {
        const char* path;
        const char* fragment;
    };
    // The extension is appended even when the path already has one, which is why
    // "ConfigTable/Language.txt" is looked up as "ConfigTable/Language.txt.txt". A '..' is refused
    // wherever it stands in the path, including after a folder name.
    const Case cases[] = {
        {"../outside", "'..' is not allowed"},
        {"ConfigTable/../../outside", "'..' is not allowed"},
        {"/etc/passwd", "absolute paths are not allowed"},
        {"ConfigTable/Missing", "no file 'ConfigTable/Missing.txt'"},
        {"ConfigTable/Language.txt", "no file 'ConfigTable/Language.txt.txt'"},
        {"", "empty path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        rt.log().ClearCaptured();
        EXPECT_FALSE(Assets::LoadText(c.path));
        ASSERT_EQ(rt.log().Count(LogLevel::Error), 1u);
        const std::string& error = rt.log().Captured().back().message;
        EXPECT_NE(error.find("text resource '" + std::string(c.path) + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(AssetLoad, DeferredLoadCompletesOnTheNthLaterFrame)
{
    for (int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        TestRuntime rt(FixtureOptions());
        Assets::Manager().loadFrames = frames;
        // Moves the clock off zero, so that a completion frame counted from the start of the
        // runtime would differ from one counted from the request.
        rt.Step(2);
        int calls = 0;
        std::uint64_t completedFrame = 0;
        auto op = Assets::LoadAsync<Tuning>("Config/Tuning", [&](std::shared_ptr<Tuning> t) {
            ++calls;
            completedFrame = rt.runtime().time().frameCount;
            EXPECT_EQ(t->title, "City_Day");
        });
        EXPECT_FALSE(op.isDone());
        // With loadFrames at 3 the request is made in frame 2, frames 3 and 4 leave it pending,
        // and frame 5 completes it, which is 2 + 3. With 1 the loop body does not run and frame 3
        // completes it.
        for (int i = 1; i < frames; ++i) {
            rt.Step();
            EXPECT_FALSE(op.isDone());
        }
        EXPECT_EQ(calls, 0);
        rt.Step();
        EXPECT_TRUE(op.isDone());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(completedFrame, 2u + std::uint64_t(frames));
        ASSERT_TRUE(op.result());
        EXPECT_TRUE(op.error().empty());
        // Further frames must not run the callback a second time.
        rt.Step(2);
        EXPECT_EQ(calls, 1);
    }
}

TEST(AssetLoad, LoadAskedForInACompletionWaitsForALaterFrame)
{
    TestRuntime rt(FixtureOptions());
    // Optional because there is no second operation until the first callback has run.
    std::optional<engine::AssetOperation<std::shared_ptr<TitleOnly>>> second;
    auto first = Assets::LoadAsync<Tuning>(
        "Config/Tuning", [&](std::shared_ptr<Tuning>) { second = Assets::LoadAsync<TitleOnly>("Config/Tuning"); });
    rt.Step();
    ASSERT_TRUE(first.isDone());
    ASSERT_TRUE(second);
    // The second request is made while the first is being completed. It must wait for a later
    // frame, or a chain of such requests could all run within one step.
    EXPECT_FALSE(second->isDone());
    rt.Step();
    EXPECT_TRUE(second->isDone());
}

TEST(AssetLoad, ImmediateSettingCompletesInsideTheCall)
{
    TestRuntime rt(FixtureOptions());
    // With zero frames the callback runs before LoadAsync returns, so a callback used in this
    // setting can't rely on the variable that receives the operation.
    Assets::Manager().loadFrames = 0;
    bool called = false;
    auto op = Assets::LoadAsync<Tuning>("Config/Tuning", [&](std::shared_ptr<Tuning> t) { called = t != nullptr; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(op.isDone());
}

TEST(AssetLoad, MissingAddressCompletesWithAnErrorNotACrash)
{
    TestRuntime rt(FixtureOptions());
    bool called = false;
    // Starts non-null, so finding null afterwards proves that the callback delivered it.
    std::shared_ptr<Tuning> received = std::make_shared<Tuning>();
    auto op = Assets::LoadAsync<Tuning>("Config/Nowhere", [&](std::shared_ptr<Tuning> t) {
        called = true;
        received = t;
    });
    rt.Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(received, nullptr);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(op.result(), nullptr);
    EXPECT_NE(op.error().find("Config/Nowhere"), std::string::npos);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains("asset 'Config/Nowhere': unknown address", LogLevel::Error));
}

TEST(AssetLoad, RoutineAwaitsTheLoad)
{
    struct Case
    {
        const char* address;
        bool loads;
    };
    for (Case c : {Case{"Config/Tuning", true}, Case{"Config/Nowhere", false}}) {
        SCOPED_TRACE(c.address);
        TestRuntime rt(FixtureOptions());
        // The routine starts at frame 0 and the load takes two frames, so it must resume in frame
        // 2: awaiting adds no frame of its own. The failing address keeps the same timing.
        Assets::Manager().loadFrames = 2;
        auto* loader = engine::SceneObject::Create("Loader")->AddComponent<AwaitingLoader>();
        loader->StartRoutine(loader->Run(c.address));
        rt.Step();
        EXPECT_FALSE(loader->finished);
        rt.Step();
        EXPECT_TRUE(loader->finished);
        EXPECT_EQ(loader->resumedFrame, 2u);
        EXPECT_EQ(loader->data != nullptr, c.loads);
    }
}

TEST(AssetLoad, RecordsAreCachedPerAddressAndType)
{
    TestRuntime rt(FixtureOptions());
    auto first = Assets::Load<Tuning>("Config/Tuning");
    ASSERT_TRUE(first);
    // Comparing shared pointers compares addresses, so this asks for the very same object and not
    // an equal copy.
    EXPECT_EQ(Assets::Load<Tuning>("Config/Tuning"), first);
    EXPECT_EQ(Assets::Load(first->next), first) << "an AssetRef loads through the same cache";

    auto op = Assets::LoadAsync<Tuning>("Config/Tuning");
    // The cached record still arrives through a deferred operation, which is read only after a
    // frame has passed.
    rt.Step();
    EXPECT_EQ(op.result(), first);

    auto other = Assets::Load<TitleOnly>("Config/Tuning");
    ASSERT_TRUE(other);
    // The two record types are unrelated, so their pointers can only be compared as void pointers.
    EXPECT_NE(static_cast<void*>(other.get()), static_cast<void*>(first.get()));
    EXPECT_EQ(other->title, "City_Day");
}

TEST(AssetLoad, LoadingWritesNothingToDisk)
{
    // Taken one level above the assets folder, so files written beside it are noticed as well.
    Snapshot before = TakeSnapshot(FixtureDir().parent_path());
    {
        // The inner scope destroys the runtime before the second snapshot, so anything written at
        // shutdown would count too.
        TestRuntime rt(FixtureOptions());
        for (const std::string& address : Assets::Manager().Addresses()) {
            // Each address is tried as a record and as a template whatever it holds, and results
            // are ignored, so the failing paths are covered along with the working ones.
            Assets::Load<Tuning>(address);
            Assets::Instantiate(address);
        }
        Assets::LoadText("ConfigTable/Language");
        Assets::LoadText("ConfigTable/Missing");
        rt.Step(2);
    }
    EXPECT_EQ(TakeSnapshot(FixtureDir().parent_path()), before);
}

TEST(AssetLoad, ShippedCatalogResolvesEveryAddressToJson)
{
    // Default options are used here, so the catalog comes from the runtime's own assets folder and
    // not from the fixtures.
    TestRuntime rt;
    engine::AssetCatalog catalog(Assets::Manager().AssetsDir());
    for (const std::string& address : catalog.Addresses()) {
        SCOPED_TRACE(address);
        engine::AssetCatalog::Resolved r = catalog.ResolveAddress(address);
        ASSERT_EQ(r.error, "");
        std::string text, error;
        ASSERT_TRUE(engine::AssetCatalog::ReadFile(r.file, text, error)) << error;
        // Only the JSON syntax is checked, since nothing here says which record type an address
        // belongs to.
        EXPECT_NO_THROW(engine::ParseJson(text, r.path));
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}
