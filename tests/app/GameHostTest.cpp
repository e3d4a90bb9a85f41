// The game host through the built executable: the whole game headless from the boot scene with a
// play script, its lines and its state, and the race mode reading the save folder the game writes.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What one run of the executable left behind; status stays -1 unless the process ended by a normal
// exit.
struct Process
{
    int status = -1;
    std::string out, err;
};

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path, so each test picks its own names.
std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nitro-host-" + std::to_string(::getpid()) + "-" + name);
}

// A file that cannot be opened reads as an empty string, so a lost output shows up as a failed
// text check.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the game through the shell and waits for it to end. The shell splits `args` into words, so
// a test can write them as on a command line. Both output files are overwritten by the next run,
// which is why their text is read back here.
Process RunGame(const std::string& args)
{
    const auto out = Scratch("out"), err = Scratch("err");
    const std::string command = std::string(NITRO_EXECUTABLE) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not the exit code. A run killed by a signal becomes -1,
    // which matches none of the codes the tests expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
}

std::string FreshFolder(const std::string& name)
{
    const auto dir = Scratch(name);
    std::filesystem::remove_all(dir);
    return dir.string();
}

std::string Script(const std::string& name, const std::string& text)
{
    const auto path = Scratch(name);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game is started.
    std::ofstream(path) << text;
    return path.string();
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Both runs share one data folder: the second can skip the intro only if the first saved its
// progress there.
TEST(GameHostExecutable, AFreshProfilePlaysTheIntroAndTheTutorialRaceThenTheNextStartOpensTheGarage)
{
    const std::string data = FreshFolder("first-run");
    const Process first =
        RunGame("--headless --play --script " NITRO_SOURCE_DIR "/tests/data/play/first-run.txt --data-dir " + data);
    // An assert, since the texts below mean little after a failed run; the output is printed to
    // show why.
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // The leading space and the line end make the whole name match, so a longer scene name with
    // the same start does not pass.
    EXPECT_TRUE(Has(first.out, " scene StartIntro\n")) << first.out;
    EXPECT_TRUE(Has(first.out, " scene City_Day\n")) << first.out;
    EXPECT_TRUE(Has(first.out, " shown TutorialPlayDialog\n")) << first.out;
    EXPECT_TRUE(Has(first.out, " scene Garage\n")) << first.out;
    EXPECT_TRUE(Has(first.out, "\"scene\":\"Garage\"}")) << first.out;
    EXPECT_TRUE(Has(first.out, "\nstate {")) << first.out;

    const Process second = RunGame("--headless --play --seconds 2 --data-dir " + data);
    ASSERT_EQ(second.status, 0) << second.err;
    // Looks for the bare name, so any mention of the intro in the output fails the test.
    EXPECT_FALSE(Has(second.out, "StartIntro")) << second.out;
    EXPECT_TRUE(Has(second.out, " scene Garage\n")) << second.out;
    EXPECT_TRUE(Has(second.out, " shown MainDialog\n")) << second.out;
    EXPECT_TRUE(Has(second.out, " hidden Loading\n")) << second.out;
    EXPECT_TRUE(Has(second.out, "state {\"coins\":")) << second.out;
}

TEST(GameHostExecutable, TheGiftCarThatIsDueIsCelebratedAsANewCarAndLeadsToItsDetail)
{
    const std::string data = FreshFolder("gift-car");
    std::filesystem::create_directories(data);
    // Past the tutorial, with the gift car due long ago.
    std::ofstream(data + "/prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0}, "floats": {"CarGiftTimeGTR": 1.0}, "strings": {}})";
    const Process run =
        RunGame("--headless --play --script " NITRO_SOURCE_DIR "/tests/data/play/gift-car.txt --data-dir " + data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // Positions of the first match, kept because the order of the two screens is checked as well
    // as their presence.
    const std::size_t popup = run.out.find(" shown GetCarOrUpStarDialog\n");
    const std::size_t detail = run.out.find(" shown VehicleInfoDialog\n");
    // Needed before the comparison: a missing detail screen gives npos, the largest value, and
    // would pass as "later".
    ASSERT_NE(popup, std::string::npos) << run.out;
    ASSERT_NE(detail, std::string::npos) << run.out;
    EXPECT_LT(popup, detail);
    EXPECT_TRUE(Has(run.out, "\"cars\":[5]")) << run.out;
}

// The script does the checking. An expect that is not met ends the game with status 1, as the
// refused scripts below show, so exit code 0 is enough here.
TEST(GameHostExecutable, AScriptSwitchesTheLanguageTheBootSetToEnglish)
{
    const std::string data = FreshFolder("language");
    std::filesystem::create_directories(data);
    // The raw pieces join into one JSON text. PlayerData is a string that itself holds JSON, hence
    // the escaped quotes inside it.
    std::ofstream(data + "/prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "LanguageType": 1, "UseVehicle": 1}, "floats": {},)"
        << R"("strings": {"PlayerData": "{\"gold\":0,\"lastUnlockLevel\":1,\"lastUnlockChapter\":1,\"energy\":10,)"
        << R"(\"boughtCars\":[{\"id\":1,\"carLevel\":1,\"acceleraLevel\":1,\"maxSpeedLevel\":1,)"
        << R"(\"nitrogenLevel\":1,\"shieldlevel\":1}],\"levelDatas\":[]}"}})";
    // Screens shown after the switch read the new language.
    const std::string title = "UICanvas_Top/OptionsPanel/MiddlePart/ExplainPart/TextLevel";
    // The first expect proves that the game started in English. The options panel is opened after
    // the switch, so its title must come out in Chinese.
    const std::string script = Script("language.txt", "wait UICanvas_Mid/MainPanel\n"
                                                      "expect UICanvas_Mid/MainPanel/BottomPart/ButtonGarage/TextValue "
                                                      "Garage\n"
                                                      "language zh\n"
                                                      "0.5 tap UICanvas_Mid/MainPanel/TopPart/ButtonOptions\n"
                                                      "wait UICanvas_Top/OptionsPanel\n"
                                                      "expect " + title + " 设置\n");
    const Process p = RunGame("--headless --play --script " + script + " --data-dir " + data);
    EXPECT_EQ(p.status, 0) << p.out << p.err;
}

// Two kinds of failure are told apart: status 2 for a script whose text is refused, and status 1
// for a well-formed script whose expectation or wait fails during play.
TEST(GameHostExecutable, ScriptsThatCannotBePlayedAreRefused)
{
    struct Row
    {
        const char* name;
        const char* text;
        int status;
        // A part of the error text, not all of it; the number after the colon or the word "line"
        // is the script line at fault.
        const char* message;
    };
    const Row rows[] = {
        {"unknown-action", "wait Loading\n1 jump\n", 2, ".txt:2: expected 'SECONDS tap PATH'"},
        {"bad-swipe", "1 swipe down\n", 2, ":1: unknown swipe 'down'"},
        {"bad-autopilot", "autopilot maybe\n", 2, ":1: expected 'autopilot on' or 'autopilot off'"},
        {"bad-language", "language fr\n", 2, ":1: expected 'language en' or 'language zh'"},
        {"bad-seconds", "-1 tap Loading\n", 2, ":1: expected 'SECONDS tap PATH'"},
        {"expect-without-text", "expect Loading/BottomPart/TextTips\n", 2, ":1: expected 'expect PATH TEXT'"},
        {"expect-not-met", "wait Loading/BottomPart/TextTips\nexpect Loading/BottomPart/TextTips Nope\n", 1,
         "line 2: expected Loading/BottomPart/TextTips to read 'Nope'"},
        {"never-shown", "wait Nowhere/AtAll\n", 1, "line 1: still waiting for Nowhere/AtAll"},
    };
    for (const Row& r : rows) {
        const std::string script = Script(std::string(r.name) + ".txt", r.text);
        // The two-second limit is what ends the row that waits for something that does not appear.
        // A folder per row keeps one row's save from reaching the next.
        const Process p =
            RunGame("--headless --play --seconds 2 --script " + script + " --data-dir " + FreshFolder(r.name));
        // Expectations rather than asserts, with the row's name in the output, so one bad row does
        // not hide the others.
        EXPECT_EQ(p.status, r.status) << r.name << "\n" << p.err;
        EXPECT_TRUE(Has(p.err, r.message)) << r.name << "\n" << p.err;
    }
    const Process directory =
        RunGame("--headless --play --script " + Scratch("").string() + " --data-dir " + FreshFolder("dir-script"));
    EXPECT_EQ(directory.status, 2);
    EXPECT_TRUE(Has(directory.err, "is not a readable file")) << directory.err;
}

// The rows must be turned down with status 2 and the usage text. --headless and --play each fail
// alone, while the other tests run them as a pair.
TEST(GameHostExecutable, OptionsOfTheGameModeAreChecked)
{
    const char* rows[] = {"--headless",
                          "--play",
                          "--headless --play --seconds 0",
                          "--headless --play --frames 5",
                          "--screens x.txt",
                          "--seconds 3",
                          "--script x.txt --frame-time 0.1",
                          "--headless --play --seed x",
                          "--fake-videos --fake-videos"};
    for (const char* args : rows) {
        const Process p = RunGame(args);
        EXPECT_EQ(p.status, 2) << args;
        EXPECT_TRUE(Has(p.err, "usage:")) << args << "\n" << p.err;
    }
    // The counterpart that must be accepted: --fake-videos followed by the word "fail". The race
    // test below uses the same option without a word.
    const Process videos =
        RunGame("--headless --play --seconds 1 --fake-videos fail --data-dir " + FreshFolder("videos"));
    EXPECT_EQ(videos.status, 0) << videos.err;
}

// The first pass starts without a folder and the second with what the first wrote, so a save that
// the game could not read back would show in the second pass.
TEST(GameHostExecutable, ARaceReadsTheSaveFolderThatARaceBeforeItWrote)
{
    const std::string data = FreshFolder("race-twice");
    for (int run = 0; run < 2; ++run) {
        const Process p = RunGame("--headless --race 1-1 --autopilot --data-dir " + data);
        EXPECT_EQ(p.status, 0) << "run " << run << "\n" << p.err;
        EXPECT_TRUE(Has(p.out, "result {")) << p.out;
    }
    // A third race on the same save, now with --fake-videos, which the race mode has to accept
    // too.
    const Process videos = RunGame("--headless --race 1-1 --autopilot --fake-videos --data-dir " + data);
    EXPECT_EQ(videos.status, 0) << videos.err;
}

TEST(GameHostExecutable, AnInputFileKeepsItsSeedAndADirectoryIsNoInput)
{
    const std::string record = Scratch("record.txt").string();
    const Process made = RunGame("--headless --race 1-1 --autopilot --seed 7 --record " + record);
    ASSERT_EQ(made.status, 0) << made.err;
    // The line ends on both sides make sure that the seed is exactly 7 and stands on a line of its
    // own; 70 would not match.
    EXPECT_TRUE(Has(Read(record), "\nseed 7\n")) << Read(record);
    // Neither the seed nor the autopilot is given again, so the replay has to take what it needs
    // from the recorded file.
    const Process replay = RunGame("--headless --race 1-1 --input " + record);
    ASSERT_EQ(replay.status, 0) << replay.err;
    // Takes the text from "stateHash" to the end of the output, so whatever follows the hash must
    // be equal too. If the key is absent, find gives npos and substr throws, which fails the test
    // instead of comparing two empty texts.
    const auto hash = [](const std::string& out) { return out.substr(out.find("\"stateHash\"")); };
    EXPECT_EQ(hash(replay.out), hash(made.out));

    // The system's temporary folder is used because it is sure to exist and to be a folder.
    const Process directory =
        RunGame("--headless --race 1-1 --input " + std::filesystem::temp_directory_path().string());
    EXPECT_EQ(directory.status, 2);
    EXPECT_TRUE(Has(directory.err, "is a folder, not a file")) << directory.err;
}

// Reads the outcome from the state line: acceleration goes from 1 to 3 in two steps, and the coins
// fall from 5000 to 4000, so the two steps cost 1000 together.
TEST(GameHostExecutable, TheCarDetailUpgradesAccelerationTwiceAndTheStateShowsTheCoinsAndLevels)
{
    const std::string data = FreshFolder("car-upgrades");
    std::filesystem::create_directories(data);
    // A returning player: the tutorial race behind, 5000 coins and the first car at level 1 everywhere.
    std::ofstream(std::filesystem::path(data) / "prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "LanguageType": 2}, "floats": {}, "strings": {)"
        << R"("PlayerData": "{\"gold\":5000,\"lastUnlockLevel\":1,\"lastUnlockChapter\":1,\"energy\":10,)"
        << R"(\"boughtCars\":[{\"id\":1,\"carLevel\":1,\"acceleraLevel\":1,\"maxSpeedLevel\":1,)"
        << R"(\"nitrogenLevel\":1,\"shieldlevel\":1}],\"levelDatas\":[]}"}})";
    const Process p =
        RunGame("--headless --play --script " NITRO_SOURCE_DIR "/tests/data/play/car-upgrades.txt --data-dir " + data);
    ASSERT_EQ(p.status, 0) << p.out << p.err;
    EXPECT_TRUE(Has(p.out, " shown VehicleInfoDialog\n")) << p.out;
    EXPECT_TRUE(Has(p.out, " shown UIUpGradeDialog\n")) << p.out;
    EXPECT_TRUE(Has(p.out, "\"coins\":4000")) << p.out;
    EXPECT_TRUE(Has(p.out, "\"acceleration\":3")) << p.out;
    // Top speed began at 1 as well and must still be 1, which shows that the upgrades went to
    // acceleration alone.
    EXPECT_TRUE(Has(p.out, "\"maxSpeed\":1")) << p.out;
}

} // namespace
