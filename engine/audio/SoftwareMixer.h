#pragma once
// Mixes the playing voices into a stereo buffer for an audio device. The game thread publishes the
// whole table of voices each frame; the device's thread renders from its own copy, taking a newer
// table only when the lock is free at that moment, so it never waits on the game and never allocates.
// A voice keeps its play position across tables by its id; a new id starts where the game says.

#include "engine/audio/AudioData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class SoftwareMixer
{
public:
    static constexpr int MAX_VOICES = 64;
    static constexpr int CHANNELS = 2;

    struct Voice
    {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioData> data;
        float gain = 1.0f;  // linear: source volume times its groups' gains
        float pitch = 1.0f; // playback speed: source pitch times its groups' pitches
        bool loop = false;
        double start = 0.0; // seconds into the clip where a new voice begins
    };

    explicit SoftwareMixer(int frequency = 44100);
    SoftwareMixer(const SoftwareMixer&) = delete;
    SoftwareMixer& operator=(const SoftwareMixer&) = delete;

    int frequency() const { return _frequency; }

    // Game thread: what should sound now. Voices without data, and those past MAX_VOICES, are left out.
    void Publish(const std::vector<Voice>& voices);

    // Device thread: the next `frames` stereo frames, interleaved, overwriting `out`. Samples are summed
    // unclipped as floats; the 16-bit form clips to its range.
    void Render(float* out, int frames);
    void Render(std::int16_t* out, int frames);
    // Frames rendered so far.
    std::uint64_t renderedFrames() const { return _rendered.load(std::memory_order_relaxed); }

private:
    struct Slot
    {
        std::uint64_t id;
        const AudioData* data;
        float gain;
        double step; // source frames per output frame
        bool loop;
        double position; // source frames
        bool ended;
    };
    static constexpr int CHUNK = 512;

    void TakeTable();
    static void Mix(Slot& slot, float* out, int frames);

    const int _frequency;

    std::mutex _lock; // guards the three below
    std::array<Slot, MAX_VOICES> _pending{};
    int _pendingCount = 0;
    std::uint64_t _pendingGeneration = 0;
    std::uint64_t _takenGeneration = 0;

    // The device thread's own.
    std::array<Slot, MAX_VOICES> _live{};
    std::array<Slot, MAX_VOICES> _next{};
    int _liveCount = 0;
    std::uint64_t _liveGeneration = 0;
    std::array<float, CHUNK * CHANNELS> _chunk{};
    std::atomic<std::uint64_t> _rendered{0};

    // The game thread's own: the data of the tables the device may still read, by generation.
    std::deque<std::pair<std::uint64_t, std::vector<std::shared_ptr<const AudioData>>>> _kept;
};

} // namespace engine
