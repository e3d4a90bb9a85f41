// The garage flows through the built executable from the boot scene on seeded save folders: the
// upgrade screen's ways back from the vehicle selection, the upgrade prompt and the fail screen, the
// prompt's switch over a restart, the chest after the first clear that fills its bar, a car
// assembled from fragments, and the gift car from the frontier 1-5 to its grant.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct FlowRun
{
    int status = -1;
    std::string out, err;
    nlohmann::json state; // the last `state` line
};

std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("nitro-flows-" + std::to_string(::getpid()) + "-" + name);
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

FlowRun Play(const std::string& script, const std::filesystem::path& data, const std::string& extra = "")
{
    const auto out = Scratch("out"), err = Scratch("err");
    const std::string args =
        script.empty() ? "--seconds 10" : "--script " NITRO_SOURCE_DIR "/tests/data/play/" + script;
    const std::string command = std::string(NITRO_EXECUTABLE) + " --headless --play " + args + " --data-dir " +
                                data.string() + " " + extra + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    FlowRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out), Read(err), {}};
    const std::size_t state = run.out.rfind("state {");
    if (state != std::string::npos)
        run.state = nlohmann::json::parse(run.out.substr(state + 6), nullptr, false);
    return run;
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

// A player past the first tutorial race, in English, with the first car at level 1 everywhere, at
// the frontier chapter 1, level `level` (also the current level), with `coins`; `ints` adds store
// entries ("key": value, ...).
std::filesystem::path Seed(const std::string& name, int level, int coins, const std::string& ints = "")
{
    const auto data = Scratch(name);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json")
        << R"({"version": 1, "ints": {"FirstTutorial": 0, "IsFirstShowLevelTutorial": 0, "LanguageType": 2, )"
        << R"("CurLevelKey": )" << level
        << (ints.empty() ? "" : ", ") << ints << R"(}, "floats": {}, "strings": {"PlayerData": "{\"gold\":)" << coins
        << R"(,\"lastUnlockLevel\":)" << level
        << R"(,\"lastUnlockChapter\":1,\"energy\":10,\"boughtCars\":[{\"id\":1,\"carLevel\":1,)"
        << R"(\"acceleraLevel\":1,\"maxSpeedLevel\":1,\"nitrogenLevel\":1,\"shieldlevel\":1}],\"levelDatas\":[]}"}})";
    return data;
}

nlohmann::json Prefs(const std::filesystem::path& data)
{
    return nlohmann::json::parse(Read(data / "prefs.json"), nullptr, false);
}

} // namespace

TEST(GarageFlows, TheUpgradeScreenReturnsToTheVehicleSelectionThatOpenedIt)
{
    const auto data = Seed("back-select", 4, 5000);
    const FlowRun run = Play("garage-back-select.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Shown(run.out), "Loading\nMainDialog\nLevelDailog\nTaskExplainDialog\nVehicleSeletDialog\n"
                              "UIUpGradeDialog\nVehicleSeletDialog\n")
        << run.out;
    EXPECT_EQ(run.state["coins"], 4600);
    EXPECT_EQ(run.state["carLevels"][0]["acceleration"], 2);
    std::filesystem::remove_all(data);
}

TEST(GarageFlows, ThePromptsSwitchSurvivesARestartAndItsUpgradeReturnsToTheVehicleSelection)
{
    const auto data = Seed("prompt", 6, 5000);
    const FlowRun prompt = Play("garage-upgrade-prompt.txt", data);
    ASSERT_EQ(prompt.status, 0) << prompt.out << prompt.err;
    EXPECT_EQ(Shown(prompt.out), "Loading\nMainDialog\nLevelDailog\nTaskExplainDialog\nVehicleSeletDialog\n"
                                 "VehicleUpgradePromptDialog\nUIUpGradeDialog\nVehicleSeletDialog\n")
        << prompt.out;
    EXPECT_EQ(Prefs(data)["ints"]["NotShowVehicleUpgradePromptDialog"], 1);

    // The next start: the warning start races at once, without the prompt.
    const FlowRun again = Play("garage-prompt-off.txt", data);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(Shown(again.out).find("VehicleUpgradePromptDialog"), std::string::npos) << again.out;
    EXPECT_NE(again.out.find(" shown GamePlayDialog\n"), std::string::npos) << again.out;
    EXPECT_EQ(again.state["oil"], 9);
    std::filesystem::remove_all(data);
}

TEST(GarageFlows, TheUpgradeScreenOverTheFailScreenLeavesItAsItWas)
{
    const auto data = Seed("back-fail", 6, 5000, R"("NotShowVehicleUpgradePromptDialog": 1)");
    const FlowRun run = Play("garage-back-fail.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string shown = Shown(run.out);
    const std::size_t fail = shown.find("FailDialog\n");
    ASSERT_NE(fail, std::string::npos) << run.out;
    EXPECT_EQ(shown.substr(fail), "FailDialog\nUIUpGradeDialog\nLoading\nVehicleSeletDialog\n") << run.out;
    // The fail screen was never hidden while the upgrades were over it.
    const std::size_t upgradeHidden = run.out.find(" hidden UIUpGradeDialog\n");
    const std::size_t failHidden = run.out.find(" hidden FailDialog\n");
    ASSERT_NE(upgradeHidden, std::string::npos);
    EXPECT_LT(upgradeHidden, failHidden);
    // 400 coins picked up in the lost race, 400 paid for the upgrade.
    EXPECT_EQ(run.state["coins"], 5000);
    EXPECT_EQ(run.state["carLevels"][0]["acceleration"], 2);
    std::filesystem::remove_all(data);
}

TEST(GarageFlows, TheFirstClearThatFillsTheChestBarPaysTheChestOnceAndTheChestShowsIt)
{
    const auto data = Seed("chest", 4, 1000, R"("ChestDialogBoxBar": 75, "ChestDialogBoxBarNotUI": 75)");
    const FlowRun run = Play("garage-chest.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string shown = Shown(run.out);
    EXPECT_NE(shown.find("SettlementDialog\nChestDialog\nLoading\nGiveVehiclePanel\n"), std::string::npos) << run.out;
    // 1-4's first clear: 400 coins picked up and car 2's 4 fragments; its chest: 1750 coins, 12
    // fragments of car 2 and 5 of car 4. Paid once, by the race result; the chest screen only shows.
    EXPECT_EQ(run.state["coins"], 1000 + 400 + 1750) << run.out;
    EXPECT_EQ(run.state["fragments"], nlohmann::json({{"2", 4 + 12}, {"4", 5}})) << run.out;
    EXPECT_EQ(run.state["level"], 5);
    EXPECT_EQ(Prefs(data)["ints"]["ChestDialogBoxBar"], 0);
    EXPECT_EQ(Prefs(data)["ints"]["ChestDialogBoxBarNotUI"], 0);

    // Nothing is paid again at the next start.
    const FlowRun again = Play("", data);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.state["coins"], run.state["coins"]);
    EXPECT_EQ(again.state["fragments"], run.state["fragments"]);
    std::filesystem::remove_all(data);
}

TEST(GarageFlows, ACarAssembledFromFragmentsIsCelebratedAndLeadsToItsDetail)
{
    const auto data = Seed("new-car", 4, 1000, R"("CarDebrisCarDebris2": 30)");
    const FlowRun run = Play("garage-new-car.txt", data);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Shown(run.out), "Loading\nMainDialog\nVehicleInfoDialog\nGetCarOrUpStarDialog\nVehicleInfoDialog\n")
        << run.out;
    EXPECT_EQ(run.state["cars"], nlohmann::json({1, 2}));
    EXPECT_EQ(run.state["fragments"], nlohmann::json::object()) << "the 30 fragments went into the car";
    std::filesystem::remove_all(data);
}

TEST(GarageFlows, TheGiftCarFromTheFrontierOneFiveThroughAVideoCutToItsGrantOnce)
{
    const auto data = Seed("gift", 4, 1000, R"("VehicleGiftVideoTime": 3)");
    const FlowRun panel = Play("garage-gift-panel.txt", data, "--fake-videos");
    ASSERT_EQ(panel.status, 0) << panel.out << panel.err;
    EXPECT_NE(Shown(panel.out).find("SettlementDialog\nLoading\nGiveVehiclePanel\nTutorialPlayDialog\nMainDialog\n"), std::string::npos)
        << panel.out;
    nlohmann::json prefs = Prefs(data);
    EXPECT_EQ(prefs["ints"]["VideoCarCutTimeNum"], 1);
    EXPECT_EQ(prefs["ints"]["VehicleGiftVideoTime"], 2);
    EXPECT_EQ(panel.state["cars"], nlohmann::json({1}));

    // The game's clock starts at 2026-06-01 12:00 UTC at every run: the next start comes 30 hours
    // later, 5 seconds before the cut wait ends.
    constexpr std::int64_t TICKS_PER_SECOND = 10000000, START_UNIX = 1780315200, FILETIME_UNIX = 11644473600;
    const std::int64_t start = (START_UNIX + FILETIME_UNIX) * TICKS_PER_SECOND;
    const std::int64_t due = std::stoll(prefs["strings"]["CarGiftTimeGTRTicks"].get<std::string>());
    ASSERT_GT(due, start + 35 * 3600 * TICKS_PER_SECOND) << "a 36-hour wait from the return";
    prefs["strings"]["CarGiftTimeGTRTicks"] = std::to_string(start + (6 * 3600 + 5) * TICKS_PER_SECOND);
    std::ofstream(data / "prefs.json") << prefs.dump();

    const FlowRun grant = Play("gift-car.txt", data);
    ASSERT_EQ(grant.status, 0) << grant.out << grant.err;
    EXPECT_EQ(Shown(grant.out), "Loading\nMainDialog\nGetCarOrUpStarDialog\nVehicleInfoDialog\n") << grant.out;
    EXPECT_EQ(grant.state["cars"], nlohmann::json({1, 5}));

    const FlowRun later = Play("", data);
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(later.out.find("GetCarOrUpStarDialog"), std::string::npos) << later.out;
    EXPECT_EQ(later.state["cars"], nlohmann::json({1, 5}));
    std::filesystem::remove_all(data);
}
