/*
 * Tests the key-value store against real files: what loads, what is refused and set aside, and
 * what a save leaves on disk when a step of it fails or the process dies. A test opens a store on
 * a path, changes values, saves, then opens a second store on the same path to see what really
 * reached the disk. FaultyFileSystem is handed to a store to break one chosen step and to record
 * the order of steps. Stores from OpenForGame also claim the folder and put writing off until
 * EndFrame or Flush. The runtime comes before the store in each test, since its log is where
 * errors are looked up.
 */
#include "engine/platform/FileStore.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileStore;
using engine::LogLevel;
using namespace std::string_literals;

namespace {

// The fake clock of the test runtime stands at 2026-06-01 12:00:00 UTC.
const std::string ASIDE_SUFFIX = ".corrupt-20260601-120000";
// Differs from 0 and 1, so a planned crash cannot be mistaken for a normal success or failure
// exit.
constexpr int CRASH_EXIT_CODE = 86;

// A file that cannot be opened reads as an empty string, so comparing with non-empty text also
// shows that the file exists.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted, because a directory is listed in no fixed order. Comparing the whole list also catches
// leftover temporary and set-aside files.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The real disk, except that one chosen step of a save fails, or ends the process as a crash would.
class FaultyFileSystem : public engine::SaveFileSystem
{
public:
    // Open to SyncFolder stand in the order a save runs them. SetAside belongs to loading, when a
    // bad file is moved away. None matches no step, so all calls go to the real disk.
    enum class Step
    {
        None,
        Open,
        Write,
        Sync,
        Close,
        Rename,
        SyncFolder,
        SetAside
    };

    // Stays in force until it is changed, so a test can let one save fail and the next one succeed
    // on the same store.
    Step failAt = Step::None;
    std::size_t bytesBeforeFault = 0; // how much a failing Write still writes
    bool crash = false;
    // Steps in the order they were called, noted before the fault so that a failing step is listed
    // too. Moving a file aside is not noted. With a game store, read it after Flush, when the
    // writing is done.
    std::vector<std::string> calls;

    int CreateFolder(const fs::path& folder) override
    {
        calls.push_back("create folder");
        return SaveFileSystem::CreateFolder(folder);
    }
    int OpenForWrite(const fs::path& file, int& handle) override
    {
        calls.push_back("open");
        // On a fault the real open is skipped, so no file is created and the handle is left as it
        // was.
        return Hit(Step::Open) ? EACCES : SaveFileSystem::OpenForWrite(file, handle);
    }
    int Write(int handle, const char* data, std::size_t size) override
    {
        calls.push_back("write");
        if (failAt != Step::Write)
            return SaveFileSystem::Write(handle, data, size);
        // Part of the data really goes to disk before the fault. With 600 bytes allowed and more
        // than 1200 to write, the file ends up 600 bytes long, as on a disk that filled up.
        SaveFileSystem::Write(handle, data, std::min(size, bytesBeforeFault));
        // Called for the crash alone: the step is already known to match, so the result is not
        // needed. It has to follow the partial write, or a crash would leave an empty file.
        Hit(Step::Write);
        return ENOSPC;
    }
    int Sync(int handle) override
    {
        calls.push_back("sync");
        return Hit(Step::Sync) ? EIO : SaveFileSystem::Sync(handle);
    }
    int Close(int handle) override
    {
        calls.push_back("close");
        // The handle is really closed even when a failure is reported, otherwise each such case
        // would leak one.
        int error = SaveFileSystem::Close(handle);
        return Hit(Step::Close) ? EIO : error;
    }
    int Rename(const fs::path& from, const fs::path& to) override
    {
        calls.push_back("rename");
        // The fault comes in place of the rename, so the old file still has its name.
        return Hit(Step::Rename) ? EIO : SaveFileSystem::Rename(from, to);
    }
    int SyncFolder(const fs::path& folder) override
    {
        calls.push_back("sync folder");
        return Hit(Step::SyncFolder) ? EIO : SaveFileSystem::SyncFolder(folder);
    }
    int RenameNoReplace(const fs::path& from, const fs::path& to) override
    {
        return Hit(Step::SetAside) ? EROFS : SaveFileSystem::RenameNoReplace(from, to);
    }

private:
    // Returns true when the calling step should report its error, false when the real operation
    // should run. In crash mode it does not return at all.
    bool Hit(Step step)
    {
        if (failAt != step)
            return false;
        // _Exit runs no destructors, so the store gets no chance to remove its temporary file,
        // just as when a process is killed.
        if (crash)
            std::_Exit(CRASH_EXIT_CODE);
        return true;
    }
};

class FileStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests that run at the same time in separate
        // folders.
        root = fs::path(::testing::TempDir()) / ("filestore-"s + test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A folder of its own for one case of a table.
    fs::path CaseFolder(std::size_t index)
    {
        fs::path folder = root / std::to_string(index);
        fs::create_directories(folder);
        return folder;
    }

    fs::path root;
};

} // namespace

TEST_F(FileStoreTest, MissingFileIsAnEmptyStoreAndOpeningCreatesNothing)
{
    engine::testing::TestRuntime rt;
    FileStore store(root / "new" / "prefs.json");
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
    // The missing folder is made by the first save and not by opening.
    EXPECT_FALSE(fs::exists(root / "new"));
}

TEST_F(FileStoreTest, RoundTripKeepsEveryTypeAndExactValue)
{
    engine::testing::TestRuntime rt;
    // The limits of int, and an empty key, which has to work like any other.
    const std::pair<std::string, int> ints[] = {
        {"i.zero", 0}, {"i.minus one", -1}, {"i.min", INT_MIN}, {"i.max", INT_MAX}, {"", 12}};
    // Values that are easily lost in text: the sign of zero, the smallest denormal, and neighbours
    // such as the float right after 1 that differ in the last bit.
    const std::pair<std::string, float> floats[] = {
        {"f.one", 1.0f},           // reads like an integer
        {"f.tenth", 0.1f},         // no short decimal form
        {"f.third", 1.0f / 3.0f},  //
        {"f.minus zero", -0.0f},   //
        {"f.max", FLT_MAX},        //
        {"f.lowest", -FLT_MAX},    //
        {"f.min normal", FLT_MIN}, //
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
        {"f.2^24+2", 16777218.0f},
        {"f.next after one", std::nextafter(1.0f, 2.0f)},
    };
    // Texts that look like numbers or JSON must stay strings, and the embedded zero byte must not
    // cut the text short.
    const std::pair<std::string, std::string> strings[] = {
        {"s.empty", ""},
        {"s.int-like", "42"},
        {"s.float-like", "1.5"},
        {"s.json", R"({"gold":10,"boughtCars":[{"id":3}]})"},
        {"s.escapes", "quote\" backslash\\ slash/ tab\t newline\n"},
        {"s.controls", "\x01\x1f\x7f"},
        {"s.nul", "a\0b"s},
        {"s.unicode", "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x9A\x97"},
        {"s.long", std::string(100000, 'x')},
        {"k\xC3\xA9y \"quoted\"\n", "odd key"},
    };

    // Neither folder a nor b exists, so the save has to create both.
    const fs::path file = root / "a" / "b" / "prefs.json";
    {
        FileStore store(file);
        for (const auto& [k, v] : ints)
            store.SetInt(k, v);
        for (const auto& [k, v] : floats)
            store.SetFloat(k, v);
        for (const auto& [k, v] : strings)
            store.SetString(k, v);
        ASSERT_TRUE(store.Save());
    }
    // The temporary file of the save is gone.
    EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{"prefs.json"});

    FileStore back(file);
    // 5 + 10 + 10 = 25 values. The sum holds because no key occurs twice across the three tables.
    EXPECT_EQ(back.Values().size(), std::size(ints) + std::size(floats) + std::size(strings));
    for (const auto& [k, v] : ints) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.GetInt(k, 7), v);
        // Asking for a value as another type gives the default, without converting. The default
        // 7.5 is not among the stored values, so it cannot be confused with one.
        EXPECT_EQ(back.GetFloat(k, 7.5f), 7.5f);
        EXPECT_EQ(back.GetString(k, "d"), "d");
    }
    for (const auto& [k, v] : floats) {
        SCOPED_TRACE(k);
        // Compares bits, because == would take 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.GetFloat(k, 7.5f)), std::bit_cast<std::uint32_t>(v));
        EXPECT_EQ(back.GetInt(k, 7), 7);
    }
    for (const auto& [k, v] : strings) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.GetString(k, "d"), v);
        EXPECT_EQ(back.GetInt(k, 7), 7);
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST_F(FileStoreTest, SaveReplacesWhatWasSavedBefore)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    {
        FileStore store(file);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // Changes the type of b from string to float. The old string has to leave its section,
        // since a key found in two sections makes the file corrupt.
        store.SetFloat("b", 2.0f);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
    }
    {
        FileStore store(file);
        // Compares the whole map, which also proves that a is gone.
        EXPECT_EQ(store.Values(), (engine::StoreValues{{"b", 2.0f}, {"c", 3}}));
        store.DeleteAll();
        // An empty store is still written; without this save the old values would come back at the
        // next opening.
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(FileStore(file).Values().empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST_F(FileStoreTest, CorruptFileIsSetAsideReportedAndNeverOverwritten)
{
    std::string saved;
    {
        engine::testing::TestRuntime rt;
        FileStore store(root / "good.json");
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.8f);
        store.SetString("PlayerData", R"({"gold":10})");
        ASSERT_TRUE(store.Save());
        // A real save serves as the base for the cut and the extended cases, so they follow the
        // format as it is written.
        saved = ReadBytes(store.Path());
    }
    // Builds a document from the inside of its three sections, so that a case can break one entry
    // and keep the rest valid.
    auto doc = [](const std::string& ints, const std::string& floats = "", const std::string& strings = "") {
        return R"({"version":1,"ints":{)" + ints + R"(},"floats":{)" + floats + R"(},"strings":{)" + strings + "}}";
    };
    struct Case
    {
        const char* name;
        std::string text;
        std::string reported;
    };
    // Many cases put a good key before the bad one, and the store must still come up empty: one
    // bad entry rejects the whole file. Columns count from 1. In the UTF-8 case 54 characters come
    // before the byte C3, which is column 55, and the byte 28 that cannot follow it is column 56.
    // 2147483648 is one above the largest int, and 1e39 lies beyond the float range of about
    // 3.4e38.
    const Case cases[] = {
        {"empty file", "", "malformed JSON at line 1, column 1"},
        {"save cut halfway", saved.substr(0, saved.size() / 2), "malformed JSON at line"},
        {"garbage bytes", "\x89PNG\r\n\x1a\n\0\0\xFF"s, "malformed JSON at line 1, column 1"},
        {"text after the object", saved + "}", "malformed JSON at line"},
        {"string not UTF-8",
         doc("", "",
             R"("Name":")"
             "\xC3\x28"
             R"(")"),
         "malformed JSON at line 1, column 56: syntax error while parsing value - invalid string: ill-formed UTF-8"},
        {"top level is an array", "[1,2]", "the top level is not an object"},
        {"version missing", R"({"ints":{},"floats":{},"strings":{}})", R"("version" is missing)"},
        {"section missing", R"({"version":1,"ints":{},"floats":{}})", R"("strings" is missing)"},
        {"newer version", R"({"version":2,"ints":{},"floats":{},"strings":{}})", "version 2 is not supported"},
        {"unknown member", R"({"version":1,"ints":{},"floats":{},"strings":{},"x":0})", R"(unknown member "x")"},
        {"section is an array", R"({"version":1,"ints":[1],"floats":{},"strings":{}})", R"("ints" is not an object)"},
        {"int as a string", doc(R"("Good":1,"Coins":"5")"), R"(key "Coins" in "ints" is not a 32-bit integer)"},
        {"int with a fraction", doc(R"("Good":1,"Coins":1.5)"), R"(key "Coins" in "ints" is not a 32-bit integer)"},
        {"int as a float", doc(R"("Good":1,"Coins":3.0)"), R"(key "Coins" in "ints" is not a 32-bit integer)"},
        {"int above 32 bits", doc(R"("Good":1,"Coins":2147483648)"), R"(key "Coins" in "ints")"},
        {"int below 32 bits", doc(R"("Good":1,"Coins":-2147483649)"), R"(key "Coins" in "ints")"},
        {"float as a string", doc(R"("Good":1)", R"("Vol":"0.5")"), R"(key "Vol" in "floats" is not a finite)"},
        {"float null", doc(R"("Good":1)", R"("Vol":null)"), R"(key "Vol" in "floats" is not a finite)"},
        {"float past the float range", doc(R"("Good":1)", R"("Vol":1e39)"), R"(key "Vol" in "floats")"},
        {"string as a number", doc(R"("Good":1)", "", R"("Name":5)"), R"(key "Name" in "strings" is not a string)"},
        {"key in two sections", doc(R"("k":1)", R"("k":1.0)"), R"(key "k" appears in both "ints" and "floats")"},
        {"key twice in a section", doc(R"("k":1,"k":2)"), R"(key "k" appears twice)"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        const fs::path file = CaseFolder(i) / "prefs.json";
        const fs::path aside = file.string() + ASIDE_SUFFIX;
        WriteBytes(file, c.text);

        FileStore store(file);
        EXPECT_TRUE(store.Values().empty());
        // One error for the whole event, so path, reason and new name checked below all stand in
        // the same message.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(rt.log().Contains(file.string() + " is corrupt (", LogLevel::Error));
        EXPECT_TRUE(rt.log().Contains(c.reported, LogLevel::Error));
        EXPECT_TRUE(rt.log().Contains("moved it to " + aside.string(), LogLevel::Error));
        // With the path free again, the next save has nothing to overwrite.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadBytes(aside), c.text);

        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadBytes(aside), c.text);
        EXPECT_EQ(FileStore(file).GetInt("fresh"), 1);
        // Neither the save nor the second opening reports anything further.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    }
}

TEST_F(FileStoreTest, EarlierSetAsideFilesAreKept)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    const std::string stem = file.string() + ASIDE_SUFFIX;
    // Takes the name that setting aside would choose first, so the next bad file must find another
    // one.
    WriteBytes(stem, "first");

    WriteBytes(file, "second");
    // A temporary store is enough: loading in the constructor is what moves the file.
    FileStore{file};
    WriteBytes(file, "third");
    FileStore{file};

    EXPECT_EQ(ReadBytes(stem), "first");
    EXPECT_EQ(ReadBytes(stem + "-2"), "second");
    EXPECT_EQ(ReadBytes(stem + "-3"), "third");
    // The space after -3 makes sure that the reported name ends there.
    EXPECT_TRUE(rt.log().Contains("moved it to " + stem + "-3 ", LogLevel::Error));
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 2u);
}

TEST_F(FileStoreTest, UnreadableFileIsSetAside)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    // A folder at the path of the file exists but cannot be read as a file.
    fs::create_directories(file);
    WriteBytes(file / "inside", "kept");

    FileStore store(file);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains(file.string() + " cannot be read (", LogLevel::Error));
    // The folder is moved as a whole, with its contents.
    EXPECT_EQ(ReadBytes(file.string() + ASIDE_SUFFIX + "/inside"), "kept");
    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(FileStoreTest, CorruptFileThatCannotBeMovedIsNeverSavedOver)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    WriteBytes(file, "{broken");
    // Shared with the store, so the test can change the fault and read the calls while the store
    // is using it.
    auto disk = std::make_shared<FaultyFileSystem>();
    disk->failAt = FaultyFileSystem::Step::SetAside;

    FileStore store(file, disk);
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains(file.string() + " is corrupt (malformed JSON", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("could not be moved aside", LogLevel::Error));

    store.SetInt("fresh", 1);
    // The bad file still sits at the path, so saving would destroy the only copy. The store
    // refuses and says so with a second error.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(rt.log().Contains("not saving " + file.string(), LogLevel::Error));
    EXPECT_EQ(ReadBytes(file), "{broken");
    // The refused save did not leave a temporary file, and no set-aside copy exists.
    EXPECT_EQ(FileNames(root), std::vector<std::string>{"prefs.json"});
}

TEST_F(FileStoreTest, FailedSaveLeavesThePreviousFileIntactAndTheNextSaveWorks)
{
    using Step = FaultyFileSystem::Step;
    struct Case
    {
        const char* name;
        Step step;
        std::size_t bytesWritten;
        const char* reported;
    };
    // One row for each step up to the rename, as until then the old file is untouched. A failing
    // folder sync is left out, because by then the new file is in place.
    const Case cases[] = {
        {"temporary file cannot be created", Step::Open, 0, "creating "},
        {"disk full at the first byte", Step::Write, 0, "writing "},
        {"disk full halfway", Step::Write, 600, "writing "},
        {"sync fails", Step::Sync, 0, "syncing "},
        {"close fails", Step::Close, 0, "closing "},
        {"rename fails", Step::Rename, 0, "renaming "},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        const fs::path file = CaseFolder(i) / "prefs.json";
        {
            FileStore first(file);
            first.SetInt("level", 1);
            first.SetString("name", "ann");
            ASSERT_TRUE(first.Save());
        }
        const std::string before = ReadBytes(file);

        auto disk = std::make_shared<FaultyFileSystem>();
        FileStore store(file, disk);
        store.SetInt("level", 2);
        // Makes the save longer than 1200 bytes, so a write stopped at 600 is a true half.
        store.SetString("big", std::string(1200, 'x'));
        // The fault is set after the store has loaded, so loading is not part of the case.
        disk->failAt = c.step;
        disk->bytesBeforeFault = c.bytesWritten;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(rt.log().Contains("cannot save " + file.string() + ": " + c.reported, LogLevel::Error));
        EXPECT_EQ(ReadBytes(file), before);
        // After a reported failure the store removes its temporary file, unlike after a crash.
        EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(FileStore(file).GetInt("level"), 1);

        disk->failAt = Step::None;
        // Nothing is set again: the values stayed in memory, so repeating the save is enough.
        EXPECT_TRUE(store.Save());
        FileStore after(file);
        EXPECT_EQ(after.GetInt("level"), 2);
        EXPECT_EQ(after.GetString("big").size(), 1200u);
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    }
}

TEST_F(FileStoreTest, SaveSyncsTheFileBeforeRenamingAndTheFolderAfter)
{
    engine::testing::TestRuntime rt;
    auto disk = std::make_shared<FaultyFileSystem>();
    FileStore store(root / "prefs.json", disk);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    // Syncing before the rename keeps a power cut from leaving the new name on incomplete data.
    // Syncing the folder afterwards makes the rename itself last.
    EXPECT_EQ(disk->calls,
              (std::vector<std::string>{"create folder", "open", "write", "sync", "close", "rename", "sync folder"}));

    disk->failAt = FaultyFileSystem::Step::SyncFolder;
    // The save counts as failed although the rename is done: the new file is in place, but the
    // folder entry may not yet be on disk.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains("syncing folder " + root.string(), LogLevel::Error));
}

TEST_F(FileStoreTest, SaveFailsWhenTheFolderCannotBeCreated)
{
    engine::testing::TestRuntime rt;
    WriteBytes(root / "blocker", "a file, not a folder");
    // A regular file stands where a folder is needed, so no folder can be made below it.
    const fs::path file = root / "blocker" / "sub" / "prefs.json";
    FileStore store(file);
    // Opening takes this path as a missing file and stays quiet; the save is what reports it.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
    store.SetInt("level", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains("cannot save " + file.string() + ": creating folder", LogLevel::Error));
    EXPECT_EQ(ReadBytes(root / "blocker"), "a file, not a folder");
}

TEST_F(FileStoreTest, CrashDuringSaveLeavesThePreviousFileReadable)
{
    using Step = FaultyFileSystem::Step;
    struct Case
    {
        const char* name;
        Step step;
        std::size_t bytesWritten;
    };
    // Both crashes come before the rename takes effect, the first with half of the new data
    // written and the second with all of it.
    const Case cases[] = {
        {"crash halfway through writing", Step::Write, 600},
        {"crash after the sync, before the rename", Step::Rename, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        const fs::path file = CaseFolder(i) / "prefs.json";
        {
            FileStore first(file);
            first.SetInt("level", 1);
            ASSERT_TRUE(first.Save());
        }
        const std::string before = ReadBytes(file);

        auto disk = std::make_shared<FaultyFileSystem>();
        FileStore store(file, disk);
        store.SetInt("level", 2);
        store.SetString("big", std::string(1200, 'x'));
        disk->failAt = c.step;
        disk->bytesBeforeFault = c.bytesWritten;
        disk->crash = true;
        // The save runs in a child process, so the crash ends the child alone. Memory here is
        // unchanged, but the files the child wrote are real and are examined next.
        EXPECT_EXIT(store.Save(), ::testing::ExitedWithCode(CRASH_EXIT_CODE), "");

        // The killed save left its temporary file behind; the saved file is untouched.
        EXPECT_TRUE(fs::exists(store.TempPath()));
        EXPECT_EQ(ReadBytes(file), before);
        FileStore reopened(file);
        // Level is still 1 and big is missing: nothing of the killed save shows.
        EXPECT_EQ(reopened.Values(), (engine::StoreValues{{"level", 1}}));
        // A leftover temporary file is not an error when the store is opened.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);

        reopened.SetInt("level", 3);
        EXPECT_TRUE(reopened.Save());
        EXPECT_EQ(FileStore(file).GetInt("level"), 3);
        EXPECT_FALSE(fs::exists(reopened.TempPath()));
        // A game that holds the folder clears what killed saves left.
        FileStore::OpenForGame(file);
        // Neither killed save leaves anything but the saved file once a game has opened the
        // folder.
        EXPECT_EQ(FileNames(file.parent_path()), std::vector<std::string>{"prefs.json"});
    }
}

TEST_F(FileStoreTest, TwoGamesOnOneFolderTheSecondSaysSoAndTheFirstSavesAll)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    auto first = FileStore::OpenForGame(file);
    // The first store still holds the folder, so this one opens but may not write.
    auto second = FileStore::OpenForGame(file);
    EXPECT_TRUE(first->CanSave());
    EXPECT_FALSE(second->CanSave());
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(rt.log().Contains(
        "another game is using the save folder " + root.string() + "; this game runs without saving", LogLevel::Error));
    for (int coin = 1; coin <= 50; ++coin) {
        first->SetInt("coins", coin);
        // The negative value would show at once if the second game ever wrote.
        second->SetInt("coins", -coin);
        EXPECT_TRUE(first->Save());
        EXPECT_FALSE(second->Save());
        first->EndFrame();
        second->EndFrame();
    }
    // Waits for the last write; before that the file may still hold an earlier coin.
    EXPECT_TRUE(first->Flush());
    EXPECT_EQ(FileStore(file).GetInt("coins"), 50);
    // The second game reported its state once at opening; its 50 refused saves add no errors.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);

    // Once the first game is gone the folder is free again.
    first.reset();
    second.reset();
    // Had the folder stayed claimed, this store would be unable to save.
    EXPECT_TRUE(FileStore::OpenForGame(file)->CanSave());
}

TEST_F(FileStoreTest, AGameWritesOffTheFrameOnceAFrameAndFlushWaits)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    auto disk = std::make_shared<FaultyFileSystem>();
    auto store = FileStore::OpenForGame(file, disk);
    // Forgets what opening did, so the counts below cover the saves alone.
    disk->calls.clear();
    // Several saves of one frame are one write, made after the frame.
    for (int coin = 1; coin <= 5; ++coin) {
        store->SetInt("coins", coin);
        // For a game store true means that the save was accepted, not that it is on disk.
        EXPECT_TRUE(store->Save());
    }
    EXPECT_FALSE(fs::exists(file));
    store->EndFrame();
    EXPECT_TRUE(store->Flush());
    // A finished save renames once, so renames count the writes: five saves, one write. The calls
    // are read after Flush, when no write is running.
    EXPECT_EQ(std::count(disk->calls.begin(), disk->calls.end(), "rename"), 1);
    EXPECT_EQ(FileStore(file).GetInt("coins"), 5);

    // A frame without a save writes nothing.
    store->EndFrame();
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(std::count(disk->calls.begin(), disk->calls.end(), "rename"), 1);

    // A failed write is reported on the main thread, and the saved file is unchanged.
    disk->failAt = FaultyFileSystem::Step::Sync;
    store->SetInt("coins", 6);
    store->Save();
    // No EndFrame came before: Flush itself writes the waiting save, and its result tells how that
    // went.
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(rt.log().Contains("cannot save " + file.string() + ": syncing ", LogLevel::Error));
    EXPECT_EQ(FileStore(file).GetInt("coins"), 5);
    // Changed after Flush has returned, so no write is using the disk object meanwhile.
    disk->failAt = FaultyFileSystem::Step::None;
    // The value is not set again: 6 stayed in memory when its write failed.
    store->Save();
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(FileStore(file).GetInt("coins"), 6);
}

TEST_F(FileStoreTest, PausingLosingFocusAndQuittingFlushTheGameStore)
{
    const fs::path file = root / "prefs.json";
    struct Case
    {
        const char* name;
        std::function<void(engine::Runtime&)> event;
    };
    // Quit has no event of its own: the end of the runtime at the close of the block is the quit.
    const Case cases[] = {
        {"pause", [](engine::Runtime& r) { r.SetApplicationPaused(true); }},
        {"focus lost", [](engine::Runtime& r) { r.SetApplicationFocus(false); }},
        {"quit", [](engine::Runtime&) {}},
    };
    // Grows to 1, 2 and 3 over the cases, so a value left by the case before cannot pass for a new
    // one.
    int gold = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            engine::RuntimeOptions options;
            // The runtime takes over the store, and its end frees the folder for the next case.
            options.store = FileStore::OpenForGame(file);
            engine::Runtime runtime(std::move(options));
            runtime.store().SetInt("gold", ++gold);
            runtime.store().Save();
            c.event(runtime);
            if (std::string(c.name) != "quit") {
                // Read while the runtime is alive and without a frame having ended, so the event
                // itself must have flushed. Quit is checked after the block instead.
                EXPECT_EQ(FileStore(file).GetInt("gold"), gold);
            }
        }
        EXPECT_EQ(FileStore(file).GetInt("gold"), gold);
    }
}

TEST_F(FileStoreTest, SavingPastTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    {
        FileStore first(file);
        first.SetInt("gold", 1);
        ASSERT_TRUE(first.Save());
    }
    const std::string before = ReadBytes(file);
    // In a child, under a limit smaller than the save: the exit status says what the save did.
    auto saveUnderALimit = [&] {
        FileStore store(file);
        store.SetString("big", std::string(100000, 'x'));
        rlimit limit{};
        // 4096 bytes against a save of over 100000. Lowering the hard limit cannot be undone by an
        // ordinary process, which is one reason to do it in a child.
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool failed = !store.Save();
        // The error must name the temporary file, the one being written when the limit was
        // reached.
        const bool named = rt.log().Contains(": writing " + store.TempPath().string(), LogLevel::Error) &&
                           rt.log().Contains("File too large", LogLevel::Error);
        // Passing the limit raises a signal that ends a process by default, so exit code 0 also
        // shows that the save got an error back instead.
        std::_Exit(failed && named ? 0 : 1);
    };
    EXPECT_EXIT(saveUnderALimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(file), before);
    // The half-written temporary file was removed.
    EXPECT_EQ(FileNames(root), std::vector<std::string>{"prefs.json"});
}

TEST(FileStoreFormat, EncodedTextIsWhatTheReaderReadsBack)
{
    // The values include a float without a fraction, which must not come back as an int, and an
    // empty key with an empty text.
    const engine::StoreValues values = {{"gold", 12},          {"minus zero", -0.0f},     {"third", 1.0f / 3.0f},
                                        {"whole float", 3.0f}, {"text", "a\"b\\c\n\x01"}, {"", ""}};
    std::string text;
    FileStore::Encode(values, text);
    engine::StoreValues back;
    // Decode returns the error text, so an empty string means success.
    EXPECT_EQ(FileStore::Decode(text, back), "");
    EXPECT_EQ(back, values);
    // The comparison above takes 0.0 and -0.0 as equal, so the sign is checked apart.
    EXPECT_TRUE(std::signbit(std::get<float>(back.at("minus zero"))));
    // 1e309 is valid JSON syntax but too large for a double. The first 15 characters are exactly
    // the expected prefix; it has no line and column, unlike the syntax errors.
    EXPECT_EQ(
        FileStore::Decode(R"({"version": 1, "ints": {"a": 1e309}, "floats": {}, "strings": {}})", back).substr(0, 15),
        "malformed JSON:");
}
