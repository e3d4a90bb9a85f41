/*
 * Recognises a sound file by its leading bytes, decodes it to interleaved 16-bit samples and
 * checks the result. The WAV path walks the RIFF chunks by hand, while Ogg Vorbis goes through
 * stb_vorbis. Both end in Check, so limits on channels, rate and frame count are kept in one place
 * and the decoders may hand over values that are out of range.
 */
#include "engine/audio/AudioData.h"

// The library is compiled once by Debian; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Reads the bytes as unsigned, so that values from 0x80 up are not sign-extended: 44 AC 00 00
// gives 0xAC44, which is 44100. The caller makes sure four bytes are there.
std::uint32_t Le32(std::string_view bytes, std::size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(std::string_view bytes, std::size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::shared_ptr<AudioData> AudioData::Decode(std::string_view bytes)
{
    std::shared_ptr<AudioData> data;
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        data = DecodeWav(bytes);
    else if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS")
        data = DecodeVorbis(bytes);
    else
        throw std::runtime_error("not a WAV or Ogg Vorbis file");
    Check(*data);
    return data;
}

std::shared_ptr<AudioData> AudioData::DecodeWav(std::string_view bytes)
{
    auto data = std::make_shared<AudioData>();
    bool haveFormat = false, haveSamples = false;
    // Skips "RIFF", the overall size and "WAVE"; the overall size is not consulted.
    std::size_t at = 12;
    // Chunks are padded to an even size.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
        // adding a huge size to body might.
        if (size > bytes.size() - body)
            throw std::runtime_error("WAV chunk '" + std::string(id) + "' runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                throw std::runtime_error("WAV format chunk is too short");
            if (Le16(bytes, body) != 1)
                throw std::runtime_error("WAV data is not PCM");
            data->channels = Le16(bytes, body + 2);
            // A rate too large for int turns negative and is then refused by Check.
            data->frequency = int(Le32(bytes, body + 4));
            if (Le16(bytes, body + 14) != 16)
                throw std::runtime_error("WAV samples are not 16-bit");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw std::runtime_error("WAV data comes before its format");
            // Halving drops an odd last byte: a size of 5 gives 2 samples, and 4 bytes are copied.
            data->samples.resize(size / 2);
            std::memcpy(data->samples.data(), bytes.data() + body, data->samples.size() * 2);
            haveSamples = true;
        }
        // A chunk with its body at 20 and a size of 5 ends at 25, so the next header is read from
        // 26. Chunks with other ids are skipped by this same step.
        at = body + size + (size & 1);
    }
    if (!haveSamples)
        throw std::runtime_error("WAV file has no data chunk");
    return data;
}

std::shared_ptr<AudioData> AudioData::DecodeVorbis(std::string_view bytes)
{
    int channels = 0, frequency = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                                &channels, &frequency, &decoded);
    if (frames < 0 || !decoded)
        throw std::runtime_error("Ogg Vorbis stream cannot be decoded");
    auto data = std::make_shared<AudioData>();
    data->channels = channels;
    data->frequency = frequency;
    // The frame count is per channel, so 100 stereo frames copy 200 values. The buffer belongs to
    // the caller and is freed once copied.
    data->samples.assign(decoded, decoded + std::size_t(frames) * std::size_t(channels > 0 ? channels : 0));
    std::free(decoded);
    return data;
}

void AudioData::Check(const AudioData& data)
{
    // Must come first, because the remainder at the end divides by the channel count.
    if (data.channels != 1 && data.channels != 2)
        throw std::runtime_error(std::to_string(data.channels) + " channels; a clip is mono or stereo");
    if (data.frequency < MIN_FREQUENCY || data.frequency > MAX_FREQUENCY)
        throw std::runtime_error("sample rate " + std::to_string(data.frequency) + " Hz is outside " +
                                 std::to_string(MIN_FREQUENCY) + ".." + std::to_string(MAX_FREQUENCY));
    if (data.frames() == 0)
        throw std::runtime_error("no samples");
    // frames() rounds down, so 5 stereo samples count as 2 frames and only the remainder of 1
    // gives the broken frame away.
    if (data.samples.size() % std::size_t(data.channels) != 0)
        throw std::runtime_error("the samples end inside a frame");
}

} // namespace engine
