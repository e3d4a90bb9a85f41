/*
 * Passes voice tables from the game thread to the device thread and mixes them with linear
 * interpolation. Publish converts voices to slots and leaves them in the pending table; Render
 * first takes that table if it can, then adds each unfinished slot into the output. Slots hold raw
 * data pointers, so the game thread keeps the owning pointers until the device has moved past the
 * table that uses them.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftwareMixer::SoftwareMixer(int frequency) : _frequency(frequency > 0 ? frequency : 44100) {}

void SoftwareMixer::Publish(const std::vector<Voice>& voices)
{
    std::vector<std::shared_ptr<const AudioData>> keep;
    std::array<Slot, MAX_VOICES> table{};
    int count = 0;
    for (const Voice& v : voices) {
        if (!v.data || count == MAX_VOICES)
            continue;
        // Converts to source frames: a 22050 Hz clip at pitch 1.5 on a 44100 Hz output steps 0.75
        // frames per output frame, and a start of 2 s becomes position 44100.
        const double rate = double(v.data->frequency);
        table[count++] = {v.id,   v.data.get(),
                          v.gain, double(v.pitch) * rate / double(_frequency),
                          v.loop, std::max(0.0, v.start) * rate,
                          false};
        keep.push_back(v.data);
    }
    std::uint64_t taken = 0;
    bool replacesUntaken = false;
    {
        std::lock_guard guard(_lock);
        // A pending table the device never took can give up its data at once. With 5 pending and 4
        // taken, table 6 replaces entry 5 while entry 4 stays alive for the device.
        replacesUntaken = _pendingGeneration > _takenGeneration;
        std::copy_n(table.begin(), count, _pending.begin());
        _pendingCount = count;
        ++_pendingGeneration;
        taken = _takenGeneration;
        if (replacesUntaken && !_kept.empty())
            _kept.back() = {_pendingGeneration, std::move(keep)};
        else
            _kept.emplace_back(_pendingGeneration, std::move(keep));
    }
    // Tables older than the one the device took last are no longer read.
    while (_kept.size() > 1 && _kept.front().first < taken)
        _kept.pop_front();
}

void SoftwareMixer::TakeTable()
{
    std::unique_lock guard(_lock, std::try_to_lock);
    // When the game holds the lock, the device plays on with its current table and tries again at
    // the next render.
    if (!guard.owns_lock() || _pendingGeneration == _liveGeneration)
        return;
    for (int i = 0; i < _pendingCount; ++i) {
        Slot slot = _pending[i];
        const auto same = std::find_if(_live.begin(), _live.begin() + _liveCount,
                                       [&](const Slot& s) { return s.id == slot.id && s.data == slot.data; });
        if (same != _live.begin() + _liveCount) {
            // A known voice ignores the published start and keeps the device's own position, which
            // avoids jumps; gain, step and loop come from the new table. Keeping the ended flag
            // stops a finished voice from sounding again.
            slot.position = same->position;
            slot.ended = same->ended;
        }
        _next[i] = slot;
    }
    std::swap(_live, _next);
    _liveCount = _pendingCount;
    // Set while the lock is still held, this tells Publish which older tables it may release.
    _liveGeneration = _takenGeneration = _pendingGeneration;
}

void SoftwareMixer::Mix(Slot& slot, float* out, int frames)
{
    const AudioData& data = *slot.data;
    const std::int16_t* samples = data.samples.data();
    const std::size_t channels = std::size_t(data.channels);
    const double length = double(data.frames());
    const std::size_t last = data.frames() - 1;
    const float scale = slot.gain / 32768.0f;
    for (int n = 0; n < frames; ++n) {
        if (slot.position >= length) {
            if (!slot.loop) {
                slot.ended = true;
                return;
            }
            slot.position = std::fmod(slot.position, length);
        }
        const std::size_t i = std::size_t(slot.position);
        const float t = float(slot.position - double(i));
        // Past the last frame a loop goes on from the first; a clip that ends fades to silence.
        const std::int16_t* here = samples + i * channels;
        // Position 10.25 between samples 100 and 200 gives 125. The choice of next frame also
        // keeps the read inside the data at the clip's end.
        const std::int16_t* next = i < last ? here + channels : slot.loop ? samples : nullptr;
        for (std::size_t c = 0; c < CHANNELS; ++c) {
            const std::size_t from = channels == 1 ? 0 : c;
            const float a = float(here[from]);
            const float b = next ? float(next[from]) : 0.0f;
            out[std::size_t(n) * CHANNELS + c] += scale * (a + (b - a) * t);
        }
        slot.position += slot.step;
    }
}

void SoftwareMixer::Render(float* out, int frames)
{
    TakeTable();
    std::fill(out, out + std::size_t(frames) * CHANNELS, 0.0f);
    for (int i = 0; i < _liveCount; ++i)
        if (!_live[i].ended)
            Mix(_live[i], out, frames);
    _rendered.fetch_add(std::uint64_t(frames), std::memory_order_relaxed);
}

void SoftwareMixer::Render(std::int16_t* out, int frames)
{
    while (frames > 0) {
        const int n = std::min(frames, CHUNK);
        Render(_chunk.data(), n);
        // The upper bound is one step below 1 because 1.0 would scale to 32768, which does not fit
        // in 16 bits.
        for (int i = 0; i < n * CHANNELS; ++i)
            out[i] = std::int16_t(std::lround(std::clamp(_chunk[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
        out += n * CHANNELS;
        frames -= n;
    }
}

} // namespace engine
