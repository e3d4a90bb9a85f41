// The road to a race through the built executable: 1-1 won by the autopilot in a headless race on a
// save folder, then the game from the boot scene on that folder: lobby, level map with the unlock of
// 1-2, chapter carousel, chapter 1, level 1-2 and its briefing.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct GameRun
{
    int status = -1;
    std::string out, err;
};

std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nitro-levels-" + std::to_string(::getpid()) + "-" + name);
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

GameRun Game(const std::string& args)
{
    const auto out = Scratch("out"), err = Scratch("err");
    const std::string command = std::string(NITRO_EXECUTABLE) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
}

// The screens shown, in order, without their times.
std::string Shown(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, 6, "shown ") == 0)
            out += line.substr(space + 7) + "\n";
    }
    return out;
}

} // namespace

TEST(LevelRoad, AfterTheFirstClearOfOneOneTheLobbyLeadsThroughTheMapAndTheCarouselToTheBriefingOfOneTwo)
{
    const auto data = Scratch("data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A player past the first tutorial race, in English.
    std::ofstream(data / "prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "LanguageType": 2}, "floats": {}, "strings": {}})";

    const GameRun race = Game("--headless --race 1-1 --autopilot --seed 3 --data-dir " + data.string());
    ASSERT_EQ(race.status, 0) << race.out << race.err;
    ASSERT_NE(race.out.find("\"won\":true"), std::string::npos) << race.out;
    EXPECT_NE(Read(data / "prefs.json").find("\"IsPlayLevelUnlockAnim\": 1"), std::string::npos)
        << "the clear left the unlock of 1-2 to play: " << Read(data / "prefs.json");
    // The coin lesson that the clear armed holds the map with its own story; this road goes without it.
    {
        std::string prefs = Read(data / "prefs.json");
        const std::string armed = "\"FirstGetCoinsTutorial\": 1";
        ASSERT_NE(prefs.find(armed), std::string::npos) << prefs;
        prefs.replace(prefs.find(armed), armed.size(), "\"FirstGetCoinsTutorial\": 0");
        std::ofstream(data / "prefs.json") << prefs;
    }

    const GameRun play = Game(
        "--headless --play --script " NITRO_SOURCE_DIR "/tests/data/play/levels-road.txt --data-dir " + data.string());
    ASSERT_EQ(play.status, 0) << play.out << play.err;
    EXPECT_EQ(Shown(play.out), "Loading\n"
                               "MainDialog\n"
                               "LevelDailog\n"
                               "RegionDialog\n"
                               "LevelDailog\n"
                               "TaskExplainDialog\n")
        << play.out;
    EXPECT_NE(Read(data / "prefs.json").find("\"IsPlayLevelUnlockAnim\": -1"), std::string::npos)
        << "the map played the unlock, and nothing is left to play at the next opening";
    std::filesystem::remove_all(data);
}
