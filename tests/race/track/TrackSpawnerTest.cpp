// The road generator over the small fixture in tests/data/road: the layout of the first pieces by
// segment, one pool per kind, recycling at the out-of-view threshold, the intro stretch, the world
// bend over time, and the rules and templates it refuses.

#include "tests/race/cars/CarRig.h"

#include "race/track/TrackSpawner.h"

#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::LogLevel;

struct Piece
{
    std::string name;
    float z;
    bool operator==(const Piece&) const = default;
};

class Road : public CarRig
{
public:
    explicit Road(const std::string& rule, const std::string& curve = {}, CarRigOptions options = {}) : CarRig(options)
    {
        // The addresses go into the level, and nothing is laid yet. A test can therefore still
        // change the tuning between constructing a Road and calling Lay.
        manager->level.trackRule.address = rule;
        manager->level.curveRule.address = curve;
        track = engine::SceneObject::Create("TrackSpawner")->AddComponent<TrackSpawner>();
    }

    // Runs Init as the race set-up does; true when it called back.
    bool Lay(bool isPrePlace = false, TrackSpawner* spawner = nullptr)
    {
        spawner = spawner ? spawner : track;
        // Noted before the routine starts, because the curve clock counts from Init and RunCurveTo
        // measures from this frame.
        _initFrame = rt.runtime().time().frameCount;
        spawner->StartRoutine(spawner->Init([this] { ++laid; }, isPrePlace));
        const int before = laid;
        // A rule that is refused does not call back, so the wait runs to its limit and Lay returns
        // false.
        rt.RunUntil([&] { return laid > before; }, 20);
        return laid > before;
    }

    // The live pieces under the generator, by z.
    std::vector<Piece> Pieces(const TrackSpawner* spawner = nullptr) const
    {
        // Spare pieces are inactive children and are skipped. Positions are relative to the
        // generator, and the sort makes the result independent of the order in which pieces were
        // made or reused.
        std::vector<Piece> out;
        for (engine::Transform* child : (spawner ? spawner : track)->transform().children())
            if (child->gameObject().activeSelf() && child->gameObject().GetComponent<Track>())
                out.push_back(Piece{child->gameObject().name, child->localPosition.z});
        std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.z < b.z; });
        return out;
    }

    int MadePieces() const { return int(track->transform().childCount()); }

    // Steps until the curve clock, which starts with Init, reads `seconds`.
    void RunCurveTo(float seconds)
    {
        // Rounded to whole frames, since the quotient may come out a hair off: 19.95 at 0.05 a
        // frame is frame 399 after Init. The target is absolute and the loop does nothing for a
        // time already past, so samples have to come in rising order.
        const auto target = _initFrame + std::uint64_t(std::llround(seconds / rt.frameTime()));
        while (rt.runtime().time().frameCount < target)
            rt.Step();
    }

    TrackSpawner* track = nullptr;
    int laid = 0;

private:
    std::uint64_t _initFrame = 0;
};

// Lays the names end to end, 150 apart: from -149 the pieces start at -149, 1, 151 and so on.
std::vector<Piece> Expected(const std::vector<std::string>& names, float firstZ)
{
    std::vector<Piece> out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out.push_back(Piece{names[i], firstZ + 150.0f * float(i)});
    return out;
}

TEST(TrackSpawner, TheFirstPiecesFollowTheSegmentsInACycle)
{
    struct Row
    {
        const char* rule;
        int viewTrackCount;
        std::vector<std::string> names;
    };
    // Ten pieces over three segments go round three times and end on Track1 again. A count below
    // the number of segments cuts the cycle short, and a single segment repeats itself.
    const std::vector<Row> rows = {
        {"Rules/ThreeSegments",
         10,
         {"Track1", "Track2", "Track3", "Track1", "Track2", "Track3", "Track1", "Track2", "Track3", "Track1"}},
        {"Rules/ThreeSegments", 2, {"Track1", "Track2"}},
        {"Rules/OneSegment", 3, {"Track1", "Track1", "Track1"}},
    };
    for (const Row& row : rows) {
        Road road(row.rule);
        road.tuning().viewTrackCount = row.viewTrackCount;
        ASSERT_TRUE(road.Lay()) << row.rule;
        // Piece 0 starts 149 behind the zero of the road, so piece 1 starts at 1.
        EXPECT_EQ(road.Pieces(), Expected(row.names, -149.0f)) << row.rule << " x " << row.viewTrackCount;
        EXPECT_EQ(road.rt.log().Count(LogLevel::Error), 0u);
    }
}

TEST(TrackSpawner, AKindInSeveralGroupsHasOnePoolAndItsTemplateIsLoadedOnce)
{
    Road road("Rules/SharedTypes");
    road.tuning().viewTrackCount = 2;
    ASSERT_TRUE(road.Lay());
    int models = 0;
    for (engine::SceneObject* root : road.rt.runtime().scenes().ActiveScene().RootObjects())
        models += root->name == "TrackTemplate" ? 1 : 0;
    EXPECT_EQ(models, 2);
    // Two kinds give two pools of poolCount pieces each; a pool for each group would make the
    // total larger.
    EXPECT_EQ(road.MadePieces(), 2 * road.track->poolCount);
}

TEST(TrackSpawner, APieceIsRecycledOnceThePlayerIsTwiceTheOutOfViewDistancePastIt)
{
    Road road("Rules/OneSegment");
    // Sets the threshold at 2 * 160 = 320 behind the player. The first piece starts at -149, so it
    // is due when the player reaches 171.
    road.tuning().outOfViewDistance = 160.0f;
    ASSERT_TRUE(road.Lay());
    const int made = road.MadePieces();
    PlayerCarController* player = road.AddPlayer(1, 170.9f);

    road.rt.Step();
    EXPECT_EQ(road.Pieces().front().z, -149.0f) << "319.9 past the piece";

    player->transform().SetPosition(engine::Vector3(road.LaneX(1), 0.0f, 171.0f));
    road.rt.Step();
    // The limit itself counts. The piece at -149 leaves and one is added at the far end, so there
    // are still ten, now starting from 1.
    EXPECT_EQ(road.Pieces(), Expected(std::vector<std::string>(10, "Track1"), 1.0f)) << "320 past the piece";

    // A long drive keeps ten live pieces end to end and makes no new ones.
    for (int i = 0; i < 200; ++i) {
        // A step of 37 is less than one piece, so pieces fall due one at a time. The 200 steps
        // cover 7400 units, about 49 pieces.
        player->transform().SetPosition(player->transform().position() + engine::Vector3(0.0f, 0.0f, 37.0f));
        road.rt.Step();
    }
    const std::vector<Piece> pieces = road.Pieces();
    ASSERT_EQ(pieces.size(), 10u);
    EXPECT_LE(player->posZ() - pieces.front().z, 320.0f + 150.0f);
    EXPECT_EQ(pieces, Expected(std::vector<std::string>(10, "Track1"), pieces.front().z));
    EXPECT_EQ(road.MadePieces(), made);
}

TEST(TrackSpawner, TheIntroStretchIsLaidOnceInReverseWithoutTouchingTheSharedRule)
{
    Road road("Rules/ThreeSegments");
    auto rule = engine::Assets::Load<TrackRule>("Rules/ThreeSegments");
    ASSERT_TRUE(rule);
    road.track->prePlaceTrackRule = rule;
    ASSERT_TRUE(road.Lay(true));
    // The rule lists Track1 to Track3. The intro lays each once, from the last to the first, and
    // starts at 0 rather than at -149.
    EXPECT_EQ(road.Pieces(), Expected({"Track3", "Track2", "Track1"}, 0.0f));

    // The asset is shared: a second intro lays the same stretch.
    TrackSpawner* again = engine::SceneObject::Create("Again")->AddComponent<TrackSpawner>();
    again->prePlaceTrackRule = rule;
    ASSERT_TRUE(road.Lay(true, again));
    EXPECT_EQ(road.Pieces(again), Expected({"Track3", "Track2", "Track1"}, 0.0f));
    // Reversing the segments in place would leave another kind first here, and the next user of
    // the asset would get the wrong order.
    EXPECT_EQ(rule->segments.front().current->tracks.front().trackType, TrackType::Track1);
}

TEST(TrackSpawner, TheWorldBendEasesEachAxisFromWhereThatAxisStands)
{
    struct Sample
    {
        float time;
        float horizontal;
        float vertical;
    };
    struct Row
    {
        const char* curve;
        std::vector<Sample> samples;
    };
    // Each record becomes a straight ramp. In RightThenUp the right bend runs from 20 to 30
    // seconds, so 25 reads 2.5 of 5, and the upward one from 40 to 45, so 42.5 reads 1.5 of 3. An
    // axis holds its value while the other moves. In RightLeftUp the bend goes from 5 to -5 in ten
    // seconds and passes 0 at 45.
    const std::vector<Row> rows = {
        {"Curves/RightThenUp",
         {{19.95f, 0, 0}, {25, 2.5f, 0}, {30, 5, 0}, {39.95f, 5, 0}, {42.5f, 5, 1.5f}, {45, 5, 3}, {50, 5, 3}}},
        // The vertical bend starts from 0, not from the horizontal bend the Left record began at.
        {"Curves/RightLeftUp", {{40, 5, 0}, {45, 0, 0}, {50, -5, 0}, {60.05f, -5, 0.03f}, {62.5f, -5, 1.5f}}},
        // A fade time of 0 bends at once.
        {"Curves/Instant", {{0.95f, 0, 0}, {1.0f, 0, -4}, {2.0f, 0, -4}}},
    };
    for (const Row& row : rows) {
        // A frame of 0.05 makes each sample time a whole number of frames, so the bend is read at
        // the exact moments of the table.
        Road road("Rules/OneSegment", row.curve, {.frameTime = 0.05});
        ASSERT_TRUE(road.Lay());
        for (const Sample& s : row.samples) {
            road.RunCurveTo(s.time);
            EXPECT_NEAR(road.bend->horizontalBend, s.horizontal, 1e-3f) << row.curve << " at " << s.time;
            EXPECT_NEAR(road.bend->verticalBend, s.vertical, 1e-3f) << row.curve << " at " << s.time;
        }
    }
}

TEST(TrackSpawner, PiecesGlowAtNightAndInTheMorning)
{
    const std::vector<std::pair<DayTime, bool>> rows = {
        {DayTime::Day, false}, {DayTime::Night, true}, {DayTime::Morning, true}, {DayTime::Noon, false}};
    for (const auto& [day, glow] : rows) {
        Road road("Rules/OneSegment", {}, {.dayTime = day});
        ASSERT_TRUE(road.Lay());
        // Passing true takes in the inactive spare pieces, which need the same glow because they
        // come onto the road later.
        for (engine::MeshRenderer* renderer :
             road.track->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            EXPECT_EQ(renderer->sharedMaterial()->IsKeywordEnabled("_EMISSION"), glow) << engine::EnumName(day);
    }
}

TEST(TrackSpawner, RulesAndTemplatesThatCannotLayARoadAreNamedAndStopTheSetUp)
{
    struct Row
    {
        const char* rule;
        const char* curve;
        int viewTrackCount;
        const char* error;
    };
    // An empty curve address is no fault in itself, as roads are laid without one in the tests
    // above. The last row therefore fails on its count of 0 alone.
    const std::vector<Row> rows = {
        {"", "", 10, "names no trackRule"},
        {"Rules/Nowhere", "", 10, "'Rules/Nowhere' could not be loaded"},
        {"Rules/NoSegments", "", 10, "'Rules/NoSegments' has no segments"},
        {"Rules/NoGroup", "", 10, "segments[1].current names no track group"},
        {"Rules/EmptyGroup", "", 10, "segments[0].current has no tracks"},
        {"Rules/ZeroWeights", "", 10, "segments[1].current has no track with a weight above 0"},
        {"Rules/NegativeWeight", "", 10, "tracks[1].prob -1 is negative"},
        {"Rules/UnknownType", "", 10, "'Rules/UnknownType' could not be loaded"},
        {"Rules/MissingTemplate", "", 10, "can not find the prefab:Track9"},
        {"Rules/OneSegment", "Curves/OutOfOrder", 10, "curveInfos[1].enterCurveTime 10"},
        {"Rules/OneSegment", "", 0, "viewTrackCount must be at least 1"},
    };
    for (const Row& row : rows) {
        Road road(row.rule, row.curve);
        road.tuning().viewTrackCount = row.viewTrackCount;
        EXPECT_FALSE(road.Lay()) << row.rule;
        EXPECT_TRUE(road.rt.log().Contains(row.error, LogLevel::Error)) << row.rule << ": " << row.error;
        // Nothing may be left half laid, even where the fault lies in a template and not in the
        // rule.
        EXPECT_TRUE(road.Pieces().empty()) << row.rule;
    }
}

} // namespace
