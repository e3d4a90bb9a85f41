// The shipped content as a whole: the chapters open in reach, every mode is played, every rule a
// level names loads and names templates that exist, each race scene has its lighting, and every
// text id the code and the catalogue use is in the language table.

#include "core/config/ContentManager.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/lighting/LightmapConfig.h"
#include "core/progress/CarConfigSum.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "race/cars/RaceCarSpawnRule.h"
#include "race/flow/FinishRules.h"
#include "race/items/ItemSpawnRule.h"
#include "race/spawn/AmbulanceSpawnRule.h"
#include "race/spawn/CarSpawnGroup.h"
#include "race/spawn/FixedCarSpawnRule.h"
#include "race/spawn/FixedCarSpawnSegment.h"
#include "race/spawn/GhostCarSpawnRule.h"
#include "race/spawn/NormalCarSpawnRule.h"
#include "race/spawn/RushCarSpawnRule.h"
#include "race/track/CurveRule.h"
#include "race/track/TrackRule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using engine::testing::TestRuntime;

// Gathers the tutorial, chapter and endless levels into one list, in that order. The pointers
// refer into data, so the loaded LevelData must stay alive for as long as the list is used.
std::vector<const Level*> AllLevels(const LevelData& data)
{
    std::vector<const Level*> levels{&data.tutorialLevel};
    for (const LevelChapter& chapter : data.levelChapters)
        for (const Level& level : chapter.levels)
            levels.push_back(&level);
    for (const Level& level : data.endlessModeLevel)
        levels.push_back(&level);
    return levels;
}

// Builds the prefix of the failure messages, so that a failing check inside a loop over many
// levels tells which level it was.
std::string Where(const Level& level)
{
    return "level " + std::to_string(level.levelIndex) + " (" + level.sceneName() + ", " +
           std::string(engine::EnumName(level.model)) + ")";
}

// Loads a rule the level names; false (with a failure) when it is named and does not load.
template <class T> std::shared_ptr<T> Rule(const engine::AssetRef<T>& ref, const std::string& where)
{
    // An empty reference means the level does without this rule, so it gives null and records no
    // failure. A caller that does require the rule has to check the result itself.
    if (ref.empty())
        return nullptr;
    // A failed load is recorded with EXPECT, not ASSERT, so the null still reaches the caller,
    // whose if then skips that rule while the remaining ones are examined.
    auto rule = engine::Assets::Load(ref);
    EXPECT_TRUE(rule) << where << ": '" << ref.address << "' does not load";
    return rule;
}

// The template keys the level's rules take cars and items from.
std::set<std::string> TemplateKeys(const Level& level, const std::string& where)
{
    // A set, because several rules of one level may draw on the same template and one lookup for
    // each key is enough.
    std::set<std::string> keys;
    // Shared by the rules that pick cars through a spawn group. A null group adds nothing and is
    // not reported as a failure.
    auto group = [&](const std::shared_ptr<CarSpawnGroup>& g) {
        if (g)
            for (const std::string& key : g->carTypeStrings())
                keys.insert(key);
    };
    if (auto rule = Rule(level.normalCarSpawnRule, where))
        for (const auto& g : rule->carSpawnGroups)
            group(g);
    // This rule nests deepest: segments hold car infos, and each info points to its own spawn
    // group.
    if (auto rule = Rule(level.fixedCarSpawnRule, where))
        for (const auto& segment : rule->fixedCarSpawnSegments)
            for (const FixedCarSpawnInfo& info : segment->fixedCarSpawnInfos)
                group(info.carSpawnGroup);
    if (auto rule = Rule(level.rushCarSpawnRule, where))
        group(rule->spawnGroup);
    if (auto rule = Rule(level.ambulanceSpawnRule, where))
        group(rule->spawnGroup);
    // Ghost cars are named directly by prefab, without a spawn group, so their keys go in as they
    // are.
    if (auto rule = Rule(level.ghostCarSpawnRule, where))
        for (const CarSpawnPosition& wave : rule->spawnPositions)
            for (const CarPosition& car : wave.cars)
                keys.insert(car.prefab);
    // A rival is looked up under its prefab name with "Ghost" appended: a prefab "X" needs a
    // template "XGhost". Renaming such a template without keeping the suffix makes the check below
    // fail.
    if (auto rule = Rule(level.raceCarSpawnRule, where))
        for (const RaceCarData& rival : rule->datas)
            keys.insert(rival.prefab + "Ghost");
    // Items carry no template string. The enumerator's own name is the key, so renaming an item
    // type in the enum also changes the template address it needs.
    if (auto rule = Rule(level.itemSpawnRule, where))
        for (const ItemSpawnInfo& info : rule->propSpawnInfos)
            keys.insert(std::string(engine::EnumName(info.propType)));
    return keys;
}

// Scans the source text for literal ids instead of running the code. A call such as GetValue(120
// fills the first capture group with 120, while return {31, 32 fills the second and third. The
// character class before Text rejects longer names, so SetText(5) is not taken for a lookup. An id
// held in a variable or a constant is not found and has to be added by the test.
std::set<int> TextIdsInCode()
{
    // The tutorial overlay looks its texts up through its own Text(id); its explain pop-ups' pairs
    // are listed as {title, text}.
    const std::regex call(R"((?:GetValue|GetValueToFormat|[^A-Za-z]Text)\(\s*(\d+)|return \{(\d+), (\d+))");
    std::set<int> ids;
    // The scan reads the source tree when the test runs, so the path compiled in here must still
    // exist on that machine.
    const std::filesystem::path root = NITRO_SOURCE_DIR;
    for (const char* folder : {"core", "services", "ui", "race", "screens", "garage", "tutorial", "devtools"}) {
        // The directory iterator throws on a folder that does not exist, so a missing one is
        // passed over first.
        if (!std::filesystem::exists(root / folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The regex iterator keeps positions inside this string, so it has to be a named
            // variable that outlives the loop. Iterating over a temporary would leave them
            // dangling.
            const std::string s = text.str();
            // Group 0 is the whole match, so counting starts at 1. Each match fills either group 1
            // or groups 2 and 3, and the unfilled ones must be skipped because stoi throws on
            // empty text.
            for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
                for (std::size_t group = 1; group < it->size(); ++group)
                    if ((*it)[group].matched)
                        ids.insert(std::stoi((*it)[group]));
        }
    }
    return ids;
}

} // namespace

// Walks the chapters in order while adding up the stars a player could have earned so far, and
// compares each chapter's price for the next one with that sum.
TEST(ShippedContent, ChaptersOpenInReachAndEveryModeIsPlayed)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    // The levelIndex expected on the first level of each chapter. Adding a chapter, or moving a
    // chapter's start, means changing this list too.
    const std::vector<int> starts = {1, 7, 17, 27, 37, 52, 67};
    // Must be an ASSERT, because the loop indexes starts by chapter number and would run past its
    // end if there were more chapters.
    ASSERT_EQ(data->levelChapters.size(), starts.size());
    // Both carry over from chapter to chapter: available is never reset, so stars from earlier
    // chapters count towards later ones.
    int available = 0, lastNeed = 0;
    std::set<LevelModel> modes;
    for (std::size_t c = 0; c < data->levelChapters.size(); ++c) {
        const LevelChapter& chapter = data->levelChapters[c];
        EXPECT_EQ(chapter.levels.front().levelIndex, starts[c]) << "chapter " << c + 1 << " starts there";
        for (const Level& level : chapter.levels) {
            // A level is worth one star for itself and one for each extra task, so a level with
            // two extra tasks adds 3.
            available += 1 + int(level.extraTasks.size());
            modes.insert(level.model);
            EXPECT_TRUE(LevelProblem(level).empty()) << LevelProblem(level);
        }
        EXPECT_EQ(chapter.levels.back().levelType, LevelType::Boss) << "a boss closes chapter " << c + 1;
        // Runs after this chapter's levels are counted, so the price may use up every star up to
        // here but no more. As c starts at 0, c + 1 names this chapter and c + 2 the one being
        // opened.
        EXPECT_LE(chapter.NextChapterNeedStar, available) << "chapter " << c + 2 << " can be opened";
        // The price must rise strictly. With lastNeed starting at 0, the first chapter has to ask
        // for at least one star, and the last chapter's value is held to the same rule.
        EXPECT_GT(chapter.NextChapterNeedStar, lastNeed) << "each chapter asks for more stars";
        lastNeed = chapter.NextChapterNeedStar;
    }
    for (LevelModel mode :
         {LevelModel::Distance, LevelModel::Time, LevelModel::Race, LevelModel::Overtake, LevelModel::Checkpoint,
          LevelModel::Point, LevelModel::Crash, LevelModel::Segment, LevelModel::Combo, LevelModel::HitFlyAway,
          LevelModel::KeepSpeed, LevelModel::ContinuePassCheckPoint})
        EXPECT_TRUE(modes.count(mode)) << engine::EnumName(mode) << " is played in a chapter";
    // Only the developer controls start a stunt, so a Special level could not be won and would
    // stop the player's way through the map.
    EXPECT_FALSE(modes.count(LevelModel::Special));
}

TEST(ShippedContent, EveryRuleALevelNamesLoadsAndNamesTemplatesThatExist)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    engine::AssetManager& assets = rt.runtime().assets();
    for (const Level* level : AllLevels(*data)) {
        const std::string where = Where(*level);
        // The road is the one rule a level may not leave out. Rule gives null both for an empty
        // reference and for a failed load, so this catches either, and the ASSERT ends the test at
        // the first such level.
        ASSERT_TRUE(Rule(level->trackRule, where)) << where << ": a level needs a road";
        // The result is dropped on purpose: a failed load is already recorded inside Rule, and a
        // level without curves is allowed.
        Rule(level->curveRule, where);
        EXPECT_TRUE(assets.HasAddress("Scenes/" + level->sceneName())) << where << ": no race scene";
        for (const std::string& key : TemplateKeys(*level, where))
            EXPECT_TRUE(assets.HasAddress(key)) << where << ": no template '" << key << "'";
        // TemplateKeys lets an empty rival rule pass, since other modes need none, so a race level
        // is checked for it separately.
        if (level->model == LevelModel::Race) {
            EXPECT_FALSE(level->raceCarSpawnRule.empty()) << where << ": a race needs rivals";
        }
    }
}

TEST(ShippedContent, EachRaceSceneHasItsOwnLightingAndFog)
{
    TestRuntime rt;
    std::set<std::string> skies;
    for (const char* env : {"City", "Desert", "Snow"}) {
        for (const char* day : {"Day", "Night", "Morning", "Noon"}) {
            const std::string name = std::string(env) + "_" + day;
            SCOPED_TRACE(name);
            // The scene name is tied to its asset address first, because LoadScene below asks for
            // it by name alone.
            engine::Assets::RegisterScene(name, "Scenes/" + name);
            rt.runtime().scenes().LoadScene(name);
            rt.Step(2);
            // Confirms that the switch has happened. Otherwise the settings read below could still
            // be those of the scene loaded before.
            ASSERT_EQ(rt.runtime().scenes().ActiveSceneName(), name);
            ASSERT_TRUE(LightmapConfig::sInstance());
            const engine::RenderSettings& r = rt.runtime().renderSettings();
            EXPECT_TRUE(r.fog);
            // One runtime loads the scenes one after another, so a pass left behind by the
            // previous scene would show up here as a count of 2.
            EXPECT_EQ(r.fullScreenPasses.size(), 1u) << "the scene's atmospheric fog, and only its own";
            ASSERT_TRUE(r.skybox);
            const engine::Color sky = r.skybox->color();
            // The colour becomes text so that the set can compare it. Only red, green and blue
            // take part.
            skies.insert(std::to_string(sky.r) + "," + std::to_string(sky.g) + "," + std::to_string(sky.b));
        }
    }
    // Three environments times four times of day make 12. Two scenes sharing a sky colour would
    // leave 11 entries.
    EXPECT_EQ(skies.size(), 12u) << "every scene has a sky of its own";
}

TEST(ShippedContent, EveryCarHasItsRaceAndGarageModels)
{
    TestRuntime rt;
    auto cars = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    ASSERT_TRUE(cars);
    // The tutorial car is stored apart from carConfigs, so it has to be put in by hand to be
    // checked with the others.
    std::vector<const CarConfig*> all{&cars->tutorialCarConfig};
    for (const CarConfig& car : cars->carConfigs)
        all.push_back(&car);
    for (const CarConfig* car : all) {
        // Each model is really instantiated, which asks more than finding its address in the
        // catalogue. A failure is recorded and the loop goes on to the next model.
        for (const std::string& key : {car->levelPrefab, car->ShowCarName}) {
            engine::SceneObject* model = engine::Assets::Instantiate(key);
            EXPECT_TRUE(model) << car->CarName << ": '" << key << "'";
            if (model)
                engine::Destroy(model);
        }
    }
}

TEST(ShippedContent, EveryTextIdTheCodeAndTheCatalogueUseIsTranslated)
{
    TestRuntime rt;
    std::set<int> ids = TextIdsInCode();
    // These 19 ids, both ends included, are added by number because the source scan collects only
    // literals inside the calls it knows.
    for (int tip = 2000001; tip <= 2000019; ++tip)
        ids.insert(tip); // the loading screen's tips
    auto cars = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->carConfigs.size(), 12u);
    for (const CarConfig& car : cars->carConfigs)
        ids.insert(car.CarNameId);
    ids.insert(cars->tutorialCarConfig.CarNameId);
    for (LanguageType language : {LanguageType::Chinese, LanguageType::English}) {
        LanguageManager* texts = LanguageManager::Instance();
        // The language has to be switched before the lookups, as GetValue takes no language of its
        // own. Each id is thus tried once in each language.
        texts->ChangeLanguageType(language);
        for (int id : ids)
            EXPECT_NE(texts->GetValue(id), std::string(LanguageManager::MISSING_TEXT))
                << "text " << id << " in " << int(language);
    }
}
