/*
 * Keeps a second map as the durable copy, which a save brings level with the live values unless a
 * failure was armed.
 */
#include "engine/platform/MemoryStore.h"

#include "engine/core/Log.h"

namespace engine {

bool MemoryStore::IsSaved(const std::string& key) const
{
    auto saved = _saved.find(key);
    auto live = _values.find(key);
    // Variants compare by type too: a saved int 1 differs from a live float 1.
    return saved != _saved.end() && live != _values.end() && saved->second == live->second;
}

bool MemoryStore::Persist(const StoreValues& values)
{
    if (_failNext) {
        // Disarmed at once, so just one save fails.
        _failNext = false;
        Log::Error("store: save failed (simulated)");
        return false;
    }
    // Value by value, so that the saved strings keep their capacity.
    std::erase_if(_saved, [&](const auto& entry) { return !values.contains(entry.first); });
    for (const auto& [key, value] : values)
        _saved[key] = value;
    ++_saveCount;
    return true;
}

} // namespace engine
