/*
 * Decides when writes to the runtime's key-value store are saved. Flush saves at once outside a
 * batch; inside one it only leaves a mark, which the outermost Batch destructor acts on. Depth and
 * mark are static, so nested batches join into one save.
 */
#include "core/progress/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/StaticReset.h"

#include <charconv>
#include <cmath>
#include <exception>

static engine::StaticReset s_reset([] { ProgressStore::ResetState(); });

engine::KeyValueStore& ProgressStore::Store()
{
    return engine::Runtime::Current().store();
}

bool ProgressStore::Flush()
{
    // True here means only that the save is deferred; its outcome is not reported back to this
    // caller.
    if (_depth > 0) {
        _pending = true;
        return true;
    }
    return Store().Save();
}

ProgressStore::Batch::Batch() : _exceptions(std::uncaught_exceptions())
{
    ++_depth;
}

ProgressStore::Batch::~Batch()
{
    if (--_depth > 0 || !_pending)
        return;
    // Cleared before the exception test, so an abandoned change leaves no request behind for the
    // next batch.
    _pending = false;
    // Compared with the count at construction, so a batch opened during unwinding still saves when
    // it ends normally.
    if (std::uncaught_exceptions() > _exceptions)
        return;
    Store().Save();
}

std::optional<std::int64_t> ProgressStore::GetFileTime(const std::string& key)
{
    engine::KeyValueStore& store = Store();
    const std::string exactKey = FileTimeKey(key);
    if (store.HasKey(exactKey)) {
        const std::string text = store.GetString(exactKey);
        std::int64_t ticks = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text must parse: "12x" stops early and falls through to the older key.
        if (error == std::errc() && end == text.data() + text.size() && ticks >= 0)
            return ticks;
        engine::Log::Error("store: key \"" + exactKey + "\": \"" + text + "\" is not a time; reading \"" + key +
                           "\" instead");
    }
    if (!store.HasKey(key))
        return std::nullopt;
    // Older builds rounded the ticks to a float; truncating it back is what they did when reading.
    const double legacy = store.GetFloat(key, -1.0f);
    // The bound lies just under the 64-bit maximum of about 9.22e18; converting a larger double is
    // undefined.
    if (!std::isfinite(legacy) || legacy < 0 || legacy >= 9.2e18) {
        engine::Log::Error("store: key \"" + key + "\" holds no usable time");
        return std::nullopt;
    }
    return std::int64_t(legacy);
}

void ProgressStore::SetFileTime(const std::string& key, std::int64_t utcFileTime)
{
    engine::KeyValueStore& store = Store();
    store.SetString(FileTimeKey(key), std::to_string(utcFileTime));
    // One source of truth: the rounded copy would only ever be read if the exact one vanished.
    store.DeleteKey(key);
}

void ProgressStore::ResetState()
{
    _depth = 0;
    _pending = false;
}
