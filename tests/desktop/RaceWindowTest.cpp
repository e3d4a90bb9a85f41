// The game's executable racing in the window: a chapter-1 race played by the autopilot or an input
// file, or the tutorial with its overlay, gives the headless race's state hash and a screenshot with
// the road in it, and sound through SDL's disk driver that starts with the engine and has the
// overtake on time; without a display or with window options that cannot work it stops with status 2.

#include "PngImage.h"
#include "RunNitro.h"

#include "engine/audio/AudioData.h"
#include "engine/backend/desktop/DesktopAudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The shipped road's asphalt.
constexpr int ROAD_R = 0x3A, ROAD_G = 0x3D, ROAD_B = 0x42;

// Share of the pixels in rows [y0, y1) that show the colour under some light: within `tolerance` on
// every channel of the colour scaled to the pixel's brightness (from 0.4 to 2 times its own).
double ShareLitLike(const PngImage& image, int r, int g, int b, int tolerance, int y0, int y1)
{
    std::size_t near = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x, ++total) {
            const unsigned char* p = image.At(x, y);
            const double k = double(p[0] + p[1] + p[2]) / double(r + g + b);
            near += k >= 0.4 && k <= 2.0 && std::abs(p[0] - k * r) <= tolerance &&
                    std::abs(p[1] - k * g) <= tolerance && std::abs(p[2] - k * b) <= tolerance;
        }
    return total ? double(near) / double(total) : 0.0;
}

// Share of the pixels in rows [y0, y1) with a strong colour: the road, its rails and the buildings are
// greys, the cars are painted.
double SharePainted(const PngImage& image, int y0, int y1)
{
    std::size_t painted = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x, ++total) {
            const unsigned char* p = image.At(x, y);
            painted += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
        }
    return total ? double(painted) / double(total) : 0.0;
}

nlohmann::json ResultLine(const Process& p)
{
    const std::string prefix = "result ";
    const auto at = p.out.rfind(prefix);
    if (at == std::string::npos)
        return {};
    return nlohmann::json::parse(p.out.substr(at + prefix.size()), nullptr, false);
}

TEST(RaceWindow, AWindowedRaceMatchesTheHeadlessOneAndItsScreenshotShowsTheRoad)
{
    struct Row
    {
        const char* name;
        std::string args;
        int frames;
    };
    const Row rows[] = {
        {"autopilot", "--race 1-1 --autopilot --seed 3", 300},
        {"input file", "--race 1-1 --input " + RunnerData("1-1-win.txt"), 600},
        // With the tutorial overlay's explain pop-up drawn over the race.
        {"tutorial", "--race tutorial --input " + RunnerData("tutorial-win.txt"), 300},
    };
    const std::string shot = "race-window.png";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(shot);
        const std::string frames = " --frames " + std::to_string(row.frames);
        const Process windowed = RunExecutable(row.args + frames + " --screenshot " + shot);
        const Process headless = RunExecutable("--headless " + row.args + frames);
        ASSERT_EQ(windowed.status, 1) << windowed.err; // the race goes on after these frames
        ASSERT_EQ(headless.status, 1) << headless.err;
        const nlohmann::json w = ResultLine(windowed), h = ResultLine(headless);
        ASSERT_TRUE(w.is_object()) << windowed.out;
        ASSERT_TRUE(h.is_object()) << headless.out;
        EXPECT_EQ(w["frames"], row.frames);
        EXPECT_EQ(w["stateHash"], h["stateHash"]);
        EXPECT_EQ(w, h);
        const auto timing = windowed.err.find("frame time: median");
        ASSERT_NE(timing, std::string::npos) << windowed.err;
        std::cout << row.name << ": " << windowed.err.substr(timing);

        const PngImage image = PngImage::Load(shot);
        ASSERT_GT(image.width, 0) << "no screenshot";
        EXPECT_GT(image.LumaVariance(), 100.0) << "the picture is nearly flat";
        EXPECT_GT(ShareLitLike(image, ROAD_R, ROAD_G, ROAD_B, 8, image.height / 2, image.height), 0.3)
            << "the road's colour should fill much of the lower half";
        EXPECT_GT(SharePainted(image, image.height / 2, image.height), 0.02) << "no car in the lower half";
    }
}

// The left channel of a 16-bit stereo file as written by SDL's disk driver.
std::vector<float> ReadLeftChannel(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    std::vector<float> left(bytes.size() / 4);
    for (std::size_t i = 0; i < left.size(); ++i) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + 4 * i, 2);
        left[i] = float(v) / 32768.0f;
    }
    return left;
}

long DesktopBufferFrames()
{
    return engine::DesktopAudio::BUFFER_FRAMES;
}

// A clip's samples as the mixer plays them at `rate` and `pitch`: linear between the clip's own samples.
std::vector<float> Resampled(const engine::AudioData& data, int rate, double pitch = 1.0)
{
    std::vector<float> out;
    const double step = pitch * double(data.frequency) / double(rate);
    for (double p = 0; p + 1 < double(data.frames()); p += step) {
        const std::size_t i = std::size_t(p);
        const float t = float(p - double(i));
        out.push_back(data.At(i, 0) + (data.At(i + 1, 0) - data.At(i, 0)) * t);
    }
    return out;
}

// The output frame in [from, to) where `clip` lines up best with the output, and how well (the
// normalised correlation, 1 for the clip alone).
std::pair<long, double> BestMatch(const std::vector<float>& output, const std::vector<float>& clip, long from, long to)
{
    std::pair<long, double> best{-1, -1.0};
    double clipEnergy = 0;
    for (float v : clip)
        clipEnergy += double(v) * v;
    for (long lag = std::max(0L, from); lag < to && lag + long(clip.size()) <= long(output.size()); ++lag) {
        double dot = 0, energy = 0;
        for (std::size_t i = 0; i < clip.size(); ++i) {
            dot += double(output[std::size_t(lag) + i]) * clip[i];
            energy += double(output[std::size_t(lag) + i]) * output[std::size_t(lag) + i];
        }
        const double score = energy > 0 ? dot / std::sqrt(energy * clipEnergy) : 0.0;
        if (score > best.second)
            best = {lag, score};
    }
    return best;
}

std::shared_ptr<engine::AudioData> ShippedClip(const std::string& file)
{
    std::string here = __FILE__;
    return engine::AudioData::Decode(ReadFile(here.substr(0, here.rfind("/tests/")) + "/assets/Audio/Clips/" + file));
}

TEST(RaceWindow, ARaceInTheWindowIsHeardFromTheEngineOnWithTheOvertakeOnTime)
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string raw = (dir / "out.raw").string(), log = (dir / "audio.jsonl").string();
    // Ten seconds in real time; the disk driver writes the device's stream as it is played.
    const Process p =
        RunExecutable("--race 1-1 --input " + RunnerData("1-1-win.txt") + " --frames 600 --audio-log " + log,
                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw);
    ASSERT_EQ(p.status, 1) << p.err;
    EXPECT_EQ(p.err.find("no sound"), std::string::npos) << p.err;

    std::ifstream lines(log);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    const int rate = nlohmann::json::parse(line)["frequency"];
    std::vector<nlohmann::json> records;
    while (std::getline(lines, line))
        records.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(records.empty());
    const std::vector<float> output = ReadLeftChannel(raw);
    ASSERT_GT(output.size(), std::size_t(rate) * 9) << "about ten seconds of sound";

    double energy = 0;
    for (float v : output)
        energy += double(v) * v;
    EXPECT_GT(std::sqrt(energy / double(output.size())), 0.01) << "the race is silent";

    // The race opens with its music and ambient loop, and the engine joins them within its first half
    // second of game time (the car is set up after the music starts): its loop is in the output from
    // its start on and not before.
    const auto engine = std::find_if(records.begin(), records.end(), [](const nlohmann::json& r) {
        return r["clip"] == "EngineLoop" && r["type"] == "Started";
    });
    ASSERT_NE(engine, records.end()) << "no engine sound";
    const long tenth = rate / 10;
    const long engineAt = (*engine)["output"];
    const auto loud = std::find_if(output.begin(), output.end(), [](float v) { return std::abs(v) > 1e-3f; });
    ASSERT_NE(loud, output.end());
    const long firstSound = long(loud - output.begin());
    EXPECT_GE(firstSound, long(records.front()["output"])) << "sound before anything was played";
    EXPECT_LE(int((*engine)["frame"]) - int(records.front()["frame"]), 30) << "the engine starts late";
    std::vector<float> loop = Resampled(*ShippedClip("EngineLoop.wav"), rate, double((*engine)["pitch"]));
    loop.resize(std::size_t(tenth));
    const double before = BestMatch(output, loop, engineAt - 4 * tenth, engineAt - 2 * tenth).second;
    const auto [engineHeard, engineScore] = BestMatch(output, loop, engineAt, engineAt + tenth);
    EXPECT_GT(engineScore, 0.3) << "the engine is not in the output";
    EXPECT_GT(engineScore, 2 * before) << "the engine was heard before it started";
    std::cout << "engine heard " << double(engineHeard - engineAt) * 1000.0 / rate << " ms after its frame, match "
              << engineScore << " (before it: " << before << ")\n";

    // The overtake's whoosh lines up with the output within 100 ms of the frame it was played in.
    const auto overtake = std::find_if(records.begin(), records.end(), [](const nlohmann::json& r) {
        return r["clip"] == "Overtake" && r["type"] == "Started";
    });
    ASSERT_NE(overtake, records.end()) << "no overtake in ten seconds";
    const long overtakeAt = (*overtake)["output"];
    std::vector<float> whoosh = Resampled(*ShippedClip("Overtake.wav"), rate);
    const auto [at, score] = BestMatch(output, whoosh, overtakeAt - rate / 2, overtakeAt + rate / 2);
    EXPECT_GT(score, 0.3) << "the overtake sound is not in the output";
    EXPECT_LE(std::abs(at - overtakeAt), tenth)
        << "heard " << double(at - overtakeAt) * 1000.0 / rate << " ms from its frame";
    std::cout << "overtake heard " << double(at - overtakeAt) * 1000.0 / rate << " ms after its frame, match " << score
              << "\n";
    std::filesystem::remove_all(dir);
}

TEST(RaceWindow, WithoutASoundDeviceTheRaceGoesOnSilent)
{
    const Process windowed = RunExecutable("--race 1-1 --autopilot --seed 3 --frames 30 --screenshot silent.png",
                                           "SDL_AUDIODRIVER=no-such-driver");
    const Process headless = RunExecutable("--headless --race 1-1 --autopilot --seed 3 --frames 30");
    ASSERT_EQ(windowed.status, 1) << windowed.err;
    EXPECT_NE(windowed.err.find("the game goes on silent"), std::string::npos) << windowed.err;
    EXPECT_EQ(ResultLine(windowed), ResultLine(headless));
    std::filesystem::remove("silent.png");
}

TEST(RaceWindow, WindowOptionsThatCannotWorkStopWithStatus2)
{
    struct Row
    {
        const char* name;
        std::string args;
        std::string environment;
        std::vector<std::string> said;
    };
    const Row rows[] = {
        {"no display",
         "--race 1-1 --frames 3",
         "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         {"no display", "--headless"}},
        {"screenshot headless", "--headless --race 1-1 --frames 3 --screenshot x.png", "", {"leave out --headless"}},
        {"audio log headless", "--headless --race 1-1 --frames 3 --audio-log x.jsonl", "", {"--audio-log belongs"}},
        {"no frame count", "--race 1-1 --frames 0", "", {"--frames '0'"}},
        {"frames and seconds", "--race 1-1 --frames 3 --max-seconds 2", "", {"exclude each other"}},
        {"screenshot without a file", "--race 1-1 --screenshot", "", {"--screenshot needs a value"}},
        {"window size not a size", "--race 1-1 --frames 2 --window-size 540", "", {"--window-size '540'"}},
        {"window size too big", "--race 1-1 --frames 2 --window-size 20000x10", "", {"1 to 8192"}},
        {"window size headless",
         "--headless --race 1-1 --frames 2 --window-size 540x960",
         "",
         {"leave out --headless"}},
        {"series without a file", "--race 1-1 --frames 2 --screenshot-every 5", "", {"needs --screenshot FILE"}},
        {"series every zero", "--race 1-1 --frames 2 --screenshot x.png --screenshot-every 0", "", {"'0'"}},
        {"unwritable screenshot",
         "--race 1-1 --frames 2 --screenshot /nonexistent/shot.png",
         "",
         {"/nonexistent/shot.png"}},
    };
    for (const Row& row : rows) {
        const Process p = RunExecutable(row.args, row.environment);
        EXPECT_EQ(p.status, 2) << row.name << "\n" << p.err;
        for (const std::string& text : row.said)
            EXPECT_NE(p.err.find(text), std::string::npos) << row.name << ": " << p.err;
    }
}

} // namespace
