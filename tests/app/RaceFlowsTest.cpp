// The race flows through the built executable, from the boot scene with a play script on a seeded
// save: the road from the lobby to a race start, a win settled and back to the map, a loss back to
// the vehicle selection, and an endless run back to the lobby's endless game.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts the built game as a child process on a freshly seeded save folder and judges it from
// outside, by its exit status, its printed event lines and the prefs.json it leaves. SeededFolder
// writes the save, Play runs a script on it and captures both output streams, and the parsing
// helpers turn the text into screen order, event times and the closing state line. The tests
// compare those with what the script must lead to. Each test removes its folder as its last step,
// so a failed ASSERT, which returns early, leaves the folder in place.
struct GameRun
{
    // Stays -1 when no normal exit was seen, so a check for status 0 fails on it.
    int status = -1;
    std::string out, err;
};

// The process id keeps test processes that run side by side out of each other's files; the name
// separates the files within one process.
std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nitro-race-" + std::to_string(::getpid()) + "-" + name);
}

// A file that cannot be opened reads as an empty string, so a missing save shows up as a failed
// search in the caller and not as an error here.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The profile of a player past the tutorial, in English, with the given frontier, oil and cars (all at
// level 1). The oil was last counted at the headless clock's start, so none regains during the run.
struct Profile
{
    // Tests name just the fields they change: {.level = 6} keeps chapter 1, 10 oil and car 1.
    // Designated initialisers must follow the declaration order, so reordering these fields breaks
    // the callers that set two of them.
    int chapter = 1, level = 1, oil = 10;
    std::vector<int> cars{1};
};

std::filesystem::path SeededFolder(const std::string& name, const Profile& p)
{
    const auto dir = Scratch(name);
    // Leftovers under the same name would carry old progress into this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string cars;
    // Joins the cars with a comma before each entry but the first. The backslashes are meant to
    // reach the file, because this list ends up inside a JSON string.
    for (int id : p.cars)
        cars += std::string(cars.empty() ? "" : ",") + R"({\"id\":)" + std::to_string(id) +
                R"(,\"carLevel\":1,\"acceleraLevel\":1,\"maxSpeedLevel\":1,\"nitrogenLevel\":1,\"shieldlevel\":1})";
    // PlayerData is JSON text stored as a string value inside the outer JSON, hence the escaped
    // quotes within it and plain ones around it. The stream is a temporary that closes at the end
    // of this statement, so the file is complete before the game starts.
    std::ofstream(dir / "prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "IsFirstShowLevelTutorial": 0, "LanguageType": 2}, )"
        << R"("floats": {}, "strings": {)"
        << R"("PlayerData": "{\"gold\":0,\"lastUnlockLevel\":)" << p.level << R"(,\"lastUnlockChapter\":)" << p.chapter
        << R"(,\"energy\":)" << p.oil << R"(,\"LastRecoveryEnergyTime\":1780315200,)"
        << R"(\"boughtCars\":[)" << cars << R"(],\"levelDatas\":[]}"}})";
    return dir;
}

// The shell splits `extra`, so one string can hold several options. Runs share the same two
// capture files: each run truncates them and reads them back before returning, so an earlier
// GameRun keeps its own text.
GameRun Play(const std::string& script, const std::filesystem::path& data, const std::string& extra = "")
{
    const auto out = Scratch("out"), err = Scratch("err");
    const std::string command =
        std::string(NITRO_EXECUTABLE) + " --headless --play --script " NITRO_SOURCE_DIR "/tests/data/play/" + script +
        " --data-dir " + data.string() + " " + extra + " >" + out.string() + " 2>" + err.string();
    // Blocks until the game has ended, so the save can be read as soon as Play returns.
    const int raw = std::system(command.c_str());
    // system() gives a wait status and not the exit code; on Linux an exit code of 1 arrives as
    // 256. WEXITSTATUS has a meaning only after WIFEXITED holds.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
}

// One event line cut at its first space: "12.5 shown MainDialog" becomes 12.5 and "shown
// MainDialog".
struct ScreenLine
{
    double time;
    std::string what; // "shown X", "hidden X" or "scene X"
};

// Lines without a space are skipped, and the others must begin with a time. std::stod throws on
// other text, so a new kind of output line needs its own skip here.
std::vector<ScreenLine> Lines(const std::string& out)
{
    std::vector<ScreenLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        // The state line has a space too but begins with a word, so it must be dropped before the
        // time is parsed.
        if (space == std::string::npos || line.compare(0, 6, "state ") == 0)
            continue;
        lines.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
    }
    return lines;
}

// The screens shown from the first showing of `from` on, in order.
std::string ShownFrom(const std::string& out, const std::string& from)
{
    std::string shown;
    bool on = false;
    for (const ScreenLine& l : Lines(out)) {
        if (l.what.compare(0, 6, "shown ") != 0)
            continue;
        // Stays on once set, so later repeats of a screen such as Loading are kept. If `from` is
        // never shown the result is empty and the comparison fails.
        on = on || l.what == "shown " + from;
        if (on)
            shown += l.what.substr(6) + "\n";
    }
    return shown;
}

// The time of the first line `what` after `after` seconds; NAN when there is none.
double TimeOf(const std::string& out, const std::string& what, double after = -1.0)
{
    // The comparison is strict, so passing one event's time finds only later ones.
    for (const ScreenLine& l : Lines(out))
        if (l.what == what && l.time > after)
            return l.time;
    // NAN fails both EXPECT_NEAR and isfinite. Passed on as `after` it matches no line, so one
    // missing event fails the whole chain of searches built on it.
    return NAN;
}

// Takes the last state line; 7 is the length of the newline plus "state ". Without such a line the
// result is empty, and the searches in it fail.
std::string State(const std::string& out)
{
    const auto at = out.rfind("\nstate ");
    return at == std::string::npos ? std::string() : out.substr(at + 7);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// The first two rows play the same script and differ in the starting oil: 10 becomes 9 and 0
// becomes -1, so the start takes one either way. The seed names no car in use, so car 2 in the
// state and the save must come from the pick during the run.
TEST(RaceFlows, TheRoadFromTheLobbyStartsTheRaceWithThePickedCarAndSpendsItsOil)
{
    struct Row
    {
        // Serves as both the folder name and the trace label.
        const char* name;
        const char* script;
        int oil;
        const char* options;
        // The closing comma ends the number; without it "oil":9 would also match 90.
        const char* oilAfter;
    };
    const Row rows[] = {
        {"one-oil-spent", "race-start.txt", 10, "", "\"oil\":9,"},
        {"no-oil-no-video-goes-below-zero", "race-start.txt", 0, "", "\"oil\":-1,"},
        {"video-start-is-free", "race-start-video.txt", 0, "--fake-videos", "\"oil\":0,"},
    };
    for (const Row& r : rows) {
        // Names the row in each failure message. A failed ASSERT below ends the whole test, so the
        // rows after it do not run.
        SCOPED_TRACE(r.name);
        const auto data = SeededFolder(r.name, {.oil = r.oil, .cars = {1, 2}});
        const GameRun run = Play(r.script, data, r.options);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(ShownFrom(run.out, "LevelDailog"), "LevelDailog\n"
                                                     "TaskExplainDialog\n"
                                                     "VehicleSeletDialog\n"
                                                     "Loading\n"
                                                     "BeginDialog\n"
                                                     "GamePlayDialog\n"
                                                     "ResuitPoppupDialog\n")
            << run.out;
        // The space before and the newline after pin the whole event, so a longer scene name does
        // not match.
        EXPECT_TRUE(Has(run.out, " scene City_Day\n")) << run.out;
        const std::string state = State(run.out);
        EXPECT_TRUE(Has(state, r.oilAfter)) << state;
        EXPECT_TRUE(Has(state, "\"raceCar\":2,")) << state;
        EXPECT_TRUE(Has(state, "\"scene\":\"City_Day\"")) << state;
        // The save has a space after the colon and the state line has none, so the two search
        // patterns differ.
        EXPECT_TRUE(Has(Read(data / "prefs.json"), "\"UseVehicle\": 2")) << "the picked car stays in use";
        std::filesystem::remove_all(data);
    }
}

TEST(RaceFlows, AFirstClearOfOneOneIsSettledAndNextReturnsToTheMapWithOneTwoOpen)
{
    // The default profile has its frontier at 1-1, so winning that level is a first clear.
    const auto data = SeededFolder("win", {});
    const GameRun run = Play("race-win.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(ShownFrom(run.out, "GamePlayDialog"), "GamePlayDialog\n"
                                                    "ResuitPoppupDialog\n"
                                                    "SettlementDialog\n"
                                                    "Loading\n"
                                                    "LevelDailog\n"
                                                    "TutorialPlayDialog\n")
        << run.out;
    const double popup = TimeOf(run.out, "shown ResuitPoppupDialog");
    // The popup gives way to the settlement after two seconds: shown at 40.00, it must be followed
    // between 41.95 and 42.05. The next check holds its hiding to the same window.
    EXPECT_NEAR(TimeOf(run.out, "shown SettlementDialog") - popup, 2.0, 0.05) << run.out;
    EXPECT_NEAR(TimeOf(run.out, "hidden ResuitPoppupDialog") - popup, 2.0, 0.05) << run.out;
    // Searching after the popup leaves out any Garage line from before the race.
    const double back = TimeOf(run.out, "scene Garage", popup);
    EXPECT_TRUE(std::isfinite(back)) << run.out;
    EXPECT_TRUE(std::isfinite(TimeOf(run.out, "hidden Loading", back))) << "the overlay goes on the map\n" << run.out;
    // One extra task met: two stars; the race's coins and the first clear's pay; 1-2 is the frontier.
    EXPECT_TRUE(Has(State(run.out), R"({"coins":150,"oil":9,"chapter":1,"level":2,"stars":2,)")) << run.out;
    std::filesystem::remove_all(data);
}

TEST(RaceFlows, ALostRaceShowsTheFailScreenAndTryAgainReturnsToTheVehicleSelection)
{
    const auto data = SeededFolder("loss", {.level = 6});
    const GameRun run = Play("race-loss.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The list goes on past the vehicle selection to the map and the briefing, so a return that
    // got stuck on the selection would fail as well.
    EXPECT_EQ(ShownFrom(run.out, "VehicleUpgradePromptDialog"), "VehicleUpgradePromptDialog\n"
                                                                "Loading\n"
                                                                "BeginDialog\n"
                                                                "GamePlayDialog\n"
                                                                "ResuitPoppupDialog\n"
                                                                "FailDialog\n"
                                                                "Loading\n"
                                                                "VehicleSeletDialog\n"
                                                                "LevelDailog\n"
                                                                "TaskExplainDialog\n")
        << run.out;
    const double popup = TimeOf(run.out, "shown ResuitPoppupDialog");
    EXPECT_NEAR(TimeOf(run.out, "shown FailDialog") - popup, 2.0, 0.05) << run.out;
    // Starts at the popup to pass over a vehicle selection shown before the race; the overlay must
    // then hide after this later one.
    const double again = TimeOf(run.out, "shown VehicleSeletDialog", popup);
    EXPECT_TRUE(std::isfinite(TimeOf(run.out, "hidden Loading", again))) << "the overlay goes\n" << run.out;
    // One oil for the start, no star, the frontier where it was.
    EXPECT_TRUE(Has(State(run.out), R"("oil":9,"chapter":1,"level":6,"stars":0,)")) << run.out;
    std::filesystem::remove_all(data);
}

TEST(RaceFlows, AnEndlessRunPaysItsDistanceCoinsAndTheLobbyGoesOnToTheEndlessGame)
{
    const auto data = SeededFolder("endless", {.chapter = 2, .level = 6});
    const GameRun run = Play("race-endless.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Cutting starts at the first showing of the endless briefing, so its second showing, reached
    // from the lobby, stays as the last entry.
    EXPECT_EQ(ShownFrom(run.out, "EndlessTaskExplainDialog"), "EndlessTaskExplainDialog\n"
                                                              "VehicleSeletDialog\n"
                                                              "Loading\n"
                                                              "BeginDialog\n"
                                                              "GamePlayDialog\n"
                                                              "ResuitPoppupDialog\n"
                                                              "EndlessSettlementDialog\n"
                                                              "Loading\n"
                                                              "MainDialog\n"
                                                              "EndlessTaskExplainDialog\n")
        << run.out;
    EXPECT_TRUE(Has(run.out, " scene Snow_Morning\n")) << run.out;
    const std::string state = State(run.out);
    // The seed holds no gold, so all 600 coins were earned in this run. Chapter and level equal
    // the seed: an endless run does not move the frontier.
    EXPECT_TRUE(Has(state, R"({"coins":600,"oil":9,"chapter":2,"level":6,)")) << state;
    EXPECT_TRUE(Has(state, "\"scene\":\"Garage\"")) << state;
    std::filesystem::remove_all(data);
}
