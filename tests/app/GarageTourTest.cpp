// The garage played through the built executable from the boot scene: a returning player's tour of
// the lobby's pages, a car card to the car detail and back, a shop card's fragment video, the
// options' music switch, and a second start that finds the music still off.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct PlayRun
{
    int status = -1;
    std::string out, err;
};

std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nitro-garage-" + std::to_string(::getpid()) + "-" + name);
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

PlayRun Play(const std::string& script, const std::filesystem::path& data)
{
    const auto out = Scratch("out"), err = Scratch("err");
    const std::string command = std::string(NITRO_EXECUTABLE) +
                                " --headless --play --fake-videos --script " NITRO_SOURCE_DIR "/tests/data/play/" +
                                script + " --data-dir " + data.string() + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err)};
}

// The lines of `text` that report screens and scenes, in order, without their times.
std::string Screens(const std::string& text)
{
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, 5, "shown") == 0)
            out += line.substr(space + 1) + "\n";
        else if (space != std::string::npos && line.compare(space + 1, 6, "hidden") == 0)
            out += line.substr(space + 1) + "\n";
    }
    return out;
}

} // namespace

TEST(GarageTour, TheLobbysPagesACardsDetailAShopVideoAndTheMusicSwitchOverARestart)
{
    const auto data = Scratch("data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A player past the first tutorial race who owns car 1, in English.
    std::ofstream(data / "prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "LanguageType": 2, "UseVehicle": 1}, "floats": {},)"
        << R"("strings": {"PlayerData": "{\"gold\":0,\"lastUnlockLevel\":1,\"lastUnlockChapter\":1,)"
        << R"(\"carAddLife\":0,\"playerExp\":0,\"energy\":10,\"LastRecoveryEnergyTime\":0,)"
        << R"(\"boughtCars\":[{\"id\":1,\"carLevel\":1,\"acceleraLevel\":1,\"maxSpeedLevel\":1,)"
        << R"(\"nitrogenLevel\":1,\"shieldlevel\":1}],\"levelDatas\":[]}"}})";

    const PlayRun tour = Play("garage-tour.txt", data);
    ASSERT_EQ(tour.status, 0) << tour.out << tour.err;
    EXPECT_EQ(Screens(tour.out), "shown Loading\n"
                                 "shown MainDialog\n"
                                 "hidden Loading\n"
                                 "hidden MainDialog\n"
                                 "shown VehicleInfoDialog\n"
                                 "shown MainDialog\n"
                                 "hidden VehicleInfoDialog\n"
                                 // the shop card's video, granted once
                                 "shown GetDebrisDialog\n"
                                 "hidden GetDebrisDialog\n"
                                 "shown OptionsDialog\n"
                                 "hidden OptionsDialog\n")
        << tour.out;
    EXPECT_NE(tour.out.find("\"scene\":\"Garage\"}"), std::string::npos) << tour.out;
    EXPECT_EQ(tour.err.find("[error]"), std::string::npos) << tour.err;

    const PlayRun again = Play("garage-restart.txt", data);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("shown OptionsDialog"), std::string::npos) << again.out;
    EXPECT_EQ(again.err.find("[error]"), std::string::npos) << again.err;
    std::filesystem::remove_all(data);
}
