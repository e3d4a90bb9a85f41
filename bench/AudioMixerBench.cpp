// Cost of the window's audio callback: the mixer rendering one 10 ms buffer (441 frames at 44.1 kHz,
// 16-bit stereo) from 32 looping voices of one-second 22.05 kHz clips, mono and stereo, at pitches
// between 0.8 and 1.4 so that every voice interpolates. Reported as microseconds per buffer.

#include "engine/audio/SoftwareMixer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr int BUFFER = RATE / 100;

std::shared_ptr<engine::AudioData> Tone(int channels, float frequency)
{
    auto data = std::make_shared<engine::AudioData>();
    data->channels = channels;
    data->frequency = 22050;
    for (int i = 0; i < 22050 * channels; ++i)
        data->samples.push_back(std::int16_t(8000.0f * std::sin(float(i / channels) * frequency / 22050.0f * 6.2832f)));
    return data;
}

void BM_MixerBuffer(benchmark::State& state)
{
    const int voices = int(state.range(0));
    engine::SoftwareMixer mixer(RATE);
    std::vector<engine::SoftwareMixer::Voice> table;
    for (int i = 0; i < voices; ++i)
        table.push_back({std::uint64_t(i + 1), Tone(1 + i % 2, 220.0f + 30.0f * float(i)), 0.1f,
                         0.8f + 0.6f * float(i) / float(voices), true, 0.0});
    mixer.Publish(table);
    std::vector<std::int16_t> out(std::size_t(BUFFER) * engine::SoftwareMixer::CHANNELS);
    double seconds = 0.0;
    int buffers = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mixer.Render(out.data(), BUFFER);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
        // The table is published every game frame, about every second buffer.
        if (++buffers % 2 == 0)
            mixer.Publish(table);
    }
    state.counters["us_per_10ms_buffer"] = benchmark::Counter(seconds * 1e6 / double(buffers));
}

BENCHMARK(BM_MixerBuffer)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
