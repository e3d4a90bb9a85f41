// Every reader of a file the game takes from outside, fed every kind of bad file: each names the
// file and what is wrong, keeps what it held before, and never crashes.

#include "core/config/CsvFileReader.h"
#include "core/progress/PlayerData.h"
#include "devtools/RaceInputScript.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/platform/FileStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

struct Tuning
{
    int laps = 0;
    void Fields(engine::Archive& a) { a("laps", laps); }
};

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Nested(std::size_t depth)
{
    // The brackets balance, as in [[[]]] for depth 3, so the text is well-formed JSON and its
    // depth alone is the problem.
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string Binary()
{
    std::string bytes;
    // 131 is odd, so the values run through all 256 bytes before they repeat: 7, 138, 13 and so
    // on. The 4096 bytes hold each byte value 16 times, the same on every run.
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 131 + 7) & 0xFF);
    return bytes;
}

// How one bad file is made at a path.
struct BadFile
{
    const char* name;
    std::function<void(const fs::path&)> make;
    // Readers for which this is acceptable input: a table may hold any text, a script may be empty.
    std::vector<std::string> acceptedBy;
};

// The list mixes bad contents with paths that are no regular file. A plain open of a FIFO for
// reading waits for a writer, and /dev/zero never ends, so a reader that does not look at the file
// type first would hang or fill memory.
std::vector<BadFile> BadFiles()
{
    // The text is captured by value because the maker runs long after this call has returned.
    auto bytes = [](std::string text) { return [text](const fs::path& p) { WriteBytes(p, text); }; };
    return {
        {"a number too large for a double", bytes(R"({"gold": 1e309, "laps": 1e309})"), {"table"}},
        {"nesting 100000 deep", bytes(Nested(100000)), {"table"}},
        {"larger than any limit",
         [](const fs::path& p) {
             WriteBytes(p, "{}");
             // Grows the file to 67108865 bytes, one past 64 MiB, with zeros after the braces. No
             // reader is listed as accepting it, so even the table reader has to refuse it by
             // size.
             fs::resize_file(p, (std::uintmax_t(64) << 20) + 1);
         },
         {}},
        {"empty", bytes(""), {"table", "input"}},
        {"binary", bytes(Binary()), {"table"}},
        {"NUL-filled", bytes(std::string(1000, '\0')), {"table"}},
        {"truncated", bytes(R"({"version": 1, "ints": {"gold": 12)"), {"table"}},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, {}},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, {}},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, {}},
    };
}

// What one reader said of the file at `file`: empty when it took the file, else the error.
struct Reader
{
    std::string name;
    // The file name chosen here is also the name the error must contain.
    std::function<fs::path(const fs::path& folder)> place; // where the reader looks, in `folder`
    std::function<std::string(const fs::path& folder, engine::testing::TestRuntime& rt)> read;
};

// Gives the earliest error in the log, or an empty string when there is none, which callers take
// as the file having been accepted.
std::string FirstError(engine::testing::TestRuntime& rt)
{
    for (const engine::LogEntry& entry : rt.log().Captured())
        if (entry.level == LogLevel::Error)
            return entry.message;
    return "";
}

std::vector<Reader> Readers()
{
    return {
        {"store", [](const fs::path& f) { return f / "prefs.json"; },
         [](const fs::path& f, engine::testing::TestRuntime& rt) {
             // The constructor does the loading, so the error is already logged when the checks
             // below begin.
             engine::FileStore store(f / "prefs.json");
             EXPECT_TRUE(store.Values().empty());
             // The game goes on and saves: the bad file is aside, not overwritten.
             store.SetInt("fresh", 1);
             EXPECT_TRUE(store.Save());
             // A second store reads the path again, which shows that the save landed there and can
             // be loaded.
             EXPECT_EQ(engine::FileStore(f / "prefs.json").GetInt("fresh"), 1);
             return FirstError(rt);
         }},
        {"catalogue", [](const fs::path& f) { return f / "catalog.json"; },
         [](const fs::path&, engine::testing::TestRuntime& rt) {
             EXPECT_EQ(engine::Assets::Load<Tuning>("Tuning"), nullptr);
             return FirstError(rt);
         }},
        {"asset", [](const fs::path& f) { return f / "Tuning.json"; },
         [](const fs::path& f, engine::testing::TestRuntime& rt) {
             // A good catalogue leads to the bad asset, so the error can come from the asset
             // alone. It is written when the runtime already exists, so this case relies on the
             // catalogue being read no earlier than the first Load.
             WriteBytes(f / "catalog.json", R"({"Tuning": "Tuning.json"})");
             EXPECT_EQ(engine::Assets::Load<Tuning>("Tuning"), nullptr);
             return FirstError(rt);
         }},
        {"table", [](const fs::path& f) { return f / "Table.txt"; },
         [](const fs::path&, engine::testing::TestRuntime& rt) {
             // Text that loads is also parsed, and the rows are dropped: what counts is that odd
             // bytes get through the parser without a crash or an error.
             if (auto text = engine::Assets::LoadText("Table"))
                 Ostrel::CsvFileReader::ReadAll(*text, 1);
             return FirstError(rt);
         }},
        {"input", [](const fs::path& f) { return f / "swipes.txt"; },
         [](const fs::path& f, engine::testing::TestRuntime&) {
             std::string error;
             const auto script = RaceInputScript::Load((f / "swipes.txt").string(), error);
             // A script comes back exactly when there is no error text. This reader reports
             // through that text and not through the log.
             EXPECT_EQ(script.has_value(), error.empty());
             return error;
         }},
    };
}

class BadFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        // Clearing it first removes what a killed run with the same id may have left.
        root = fs::path(::testing::TempDir()) / ("badfile-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

} // namespace

TEST_F(BadFileTest, EveryReaderNamesTheFileAndTheProblemAndNeverCrashes)
{
    int index = 0;
    for (const BadFile& bad : BadFiles()) {
        // Ten bad files times five readers make 50 cases, each in a numbered folder of its own, so
        // a file set aside in one case cannot disturb the next.
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(std::string(bad.name) + " read as the " + reader.name);
            const fs::path folder = root / std::to_string(index++);
            fs::create_directories(folder);
            const fs::path file = reader.place(folder);
            // The bad file has to be in place before the runtime starts and the reader looks.
            bad.make(file);
            engine::testing::TestRuntimeOptions options;
            options.assetsDir = folder.string();
            engine::testing::TestRuntime rt(options);

            const std::string error = reader.read(folder, rt);
            const bool accepted =
                std::find(bad.acceptedBy.begin(), bad.acceptedBy.end(), reader.name) != bad.acceptedBy.end();
            if (accepted) {
                // Being listed as accepted is a promise, not a tolerance: an error here fails the
                // test too.
                EXPECT_EQ(error, "");
                continue;
            }
            EXPECT_NE(error.find(file.filename().string()), std::string::npos) << error;
            // A value quoted from the file is cut, whatever its size.
            EXPECT_LT(error.size(), 600u) << error;
        }
    }
}

TEST_F(BadFileTest, TheBadFileIsKeptAsideByteForByte)
{
    int index = 0;
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        const fs::path folder = root / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.json";
        bad.make(file);
        // symlink_status looks at the link itself. The device case is a link to /dev/zero, and the
        // link is what must be found again at the new path.
        const fs::file_status before = fs::symlink_status(file);
        // Bytes are read from regular files alone; reading the FIFO could block and reading the
        // device would never finish.
        const std::string bytes = fs::is_regular_file(before) ? ReadBytes(file) : "";
        engine::testing::TestRuntime rt;
        engine::FileStore store(file);

        // The suffix is the time of the test runtime's fake clock, so the name is known in
        // advance.
        const fs::path aside = file.string() + ".corrupt-20260601-120000";
        ASSERT_TRUE(rt.log().Contains("moved it to " + aside.string(), LogLevel::Error));
        EXPECT_EQ(fs::symlink_status(aside).type(), before.type());
        if (fs::is_regular_file(before)) {
            EXPECT_EQ(ReadBytes(aside), bytes);
        }
    }
}

TEST_F(BadFileTest, ProfileTextThatIsNoProfileIsAnErrorNotACrash)
{
    const std::string texts[] = {R"({"gold": 1e309})",
                                 Nested(100000),
                                 "",
                                 Binary(),
                                 std::string(100, '\0'),
                                 R"({"gold": 12, "levelDatas": [{"chapter": 1)",
                                 R"({"gold": -1e400})"};
    for (const std::string& text : texts) {
        std::vector<std::string> repairs;
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(text, repairs, error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_LT(error.size(), 600u);
    }
}

TEST_F(BadFileTest, ASymlinkAtTheTemporaryPathIsNeverFollowed)
{
    engine::testing::TestRuntime rt;
    const fs::path file = root / "prefs.json";
    const fs::path victim = root / "victim.txt";
    WriteBytes(victim, "precious");
    engine::FileStore store(file);
    // The old fixed name and the name this store would use next both lead to the victim.
    fs::create_symlink(victim, file.string() + ".tmp");
    // The name is asked of the very store that saves below, since another store may choose a
    // different one.
    fs::create_symlink(victim, store.TempPath());
    store.SetInt("gold", 5);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(engine::FileStore(file).GetInt("gold"), 5);
    // A name that is already taken is no failure: the save gets through without an error.
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST_F(BadFileTest, AFileUnreadableForPermissionsIsReportedAndLeftInPlace)
{
    const fs::path folder = root / "locked";
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    WriteBytes(file, R"({"version": 1, "ints": {"gold": 12}, "floats": {}, "strings": {}})");
    fs::permissions(file, fs::perms::none);
    // Root reads anything: the reading is done by a child that has given up its rights.
    fs::permissions(root, fs::perms::all);
    // The child needs to pass through both folders. With the folder writable as well, a refused
    // save cannot be put down to the folder's rights.
    fs::permissions(folder, fs::perms::all);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Exit
        // code 3 tells a failed change of rights from a failed check, which gives 1.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            std::_Exit(3);
        engine::testing::TestRuntime rt;
        engine::FileStore store(file);
        store.SetInt("gold", 99);
        const bool said =
            rt.log().Contains(file.string() + " cannot be read (Permission denied); left it in place", LogLevel::Error);
        // _Exit skips the fixture's TearDown, which would delete the folder the parent still uses.
        // The exit code carries the result, as a failed expectation in the child would not reach
        // the parent.
        std::_Exit(said && !store.Save() && !store.CanSave() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so this comes before reading it.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // 12 and not 99: the refused save changed nothing.
    EXPECT_EQ(engine::FileStore(file).GetInt("gold"), 12);
    // One entry means that neither a set-aside copy nor a temporary file was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}
