#pragma once
// What the audio system played, for tests and tools that have no speakers: every start, stop, end,
// pause, resume and one-shot with its frame, clip, volume, pitch, loop flag and mixer group.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioEventType
{
    Started,
    Stopped, // by Stop, or by its component being disabled or destroyed
    Ended,   // a non-looping clip reached its end
    Paused,
    Resumed,
    OneShot
};

struct AudioRecord
{
    AudioEventType type;
    std::uint64_t frame;
    std::string source; // the scene object's name
    std::string clip;
    float volume;
    float pitch;
    bool loop;
    bool mute;
    std::string group; // the mixer group's path; empty for the default output
};

class AudioRecorder
{
public:
    bool enabled = true;

    void Record(AudioRecord record)
    {
        if (enabled)
            _records.push_back(std::move(record));
    }
    const std::vector<AudioRecord>& Records() const { return _records; }
    // The records of one type, of one clip when `clip` is given, in order.
    std::vector<AudioRecord> Find(AudioEventType type, std::string_view clip = {}) const
    {
        std::vector<AudioRecord> out;
        for (const auto& r : _records)
            if (r.type == type && (clip.empty() || r.clip == clip))
                out.push_back(r);
        return out;
    }
    void Clear() { _records.clear(); }

private:
    std::vector<AudioRecord> _records;
};

} // namespace engine
