#pragma once
// The persistent store as the progress code uses it. A change made of several writes (a grant and
// what pays for it) runs inside a Batch, so its flushes become one flush at its end and a crash
// leaves either all of it durable or none of it.

#include "engine/platform/KeyValueStore.h"

#include <cstdint>
#include <optional>
#include <string>

class ProgressStore
{
public:
    static engine::KeyValueStore& Store();

    // Makes every write durable now, or at the end of the enclosing batch. False when the store
    // could not save (the store has logged why).
    static bool Flush();

    class Batch
    {
    public:
        Batch();
        // Flushes once if anything inside asked for it, unless an exception is leaving the scope:
        // a change cut short is not made durable.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        int _exceptions;
    };

    // Exact date-time keys: the UTC file time (100 ns ticks since 1601-01-01) kept as decimal text
    // under `key` + "Ticks". A key written by older builds as a single-precision float under `key`
    // itself is read only when the exact form is absent. Empty when neither holds a usable time.
    static std::optional<std::int64_t> GetFileTime(const std::string& key);
    static void SetFileTime(const std::string& key, std::int64_t utcFileTime);
    static std::string FileTimeKey(const std::string& key) { return key + "Ticks"; }

    static void ResetState();

private:
    static inline int _depth = 0;
    static inline bool _pending = false;
};
