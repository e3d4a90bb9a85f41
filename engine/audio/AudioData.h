#pragma once
// The samples of a clip: 16-bit, mono or stereo (interleaved), at the rate they were recorded.
// Decoded from a RIFF WAV (16-bit PCM) or an Ogg Vorbis file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioData
{
    static constexpr int MIN_FREQUENCY = 8000;
    static constexpr int MAX_FREQUENCY = 96000;

    std::vector<std::int16_t> samples; // frames x channels
    int channels = 1;
    int frequency = 44100;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    float length() const { return frequency > 0 ? float(double(frames()) / double(frequency)) : 0.0f; }
    // The sample of one channel of a frame; a mono clip answers the same for both channels.
    float At(std::size_t frame, int channel) const
    {
        return float(samples[frame * std::size_t(channels) + std::size_t(channels == 1 ? 0 : channel)]) / 32768.0f;
    }

    // Decodes a WAV or Ogg Vorbis file told apart by its first bytes. Throws std::runtime_error saying
    // what is wrong (not a sound file, not 16-bit, more than two channels, no samples, a rate outside
    // MIN_FREQUENCY..MAX_FREQUENCY).
    static std::shared_ptr<AudioData> Decode(std::string_view bytes);

private:
    static std::shared_ptr<AudioData> DecodeWav(std::string_view bytes);
    static std::shared_ptr<AudioData> DecodeVorbis(std::string_view bytes);
    static void Check(const AudioData& data);
};

} // namespace engine
