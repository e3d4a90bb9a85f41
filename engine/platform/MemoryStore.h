#pragma once
// The store of tests: values live in memory, Save() copies them to a "durable" snapshot, and
// Crash() drops whatever was not saved, as a killed process would.

#include "engine/platform/KeyValueStore.h"

namespace engine {

class MemoryStore : public KeyValueStore
{
public:
    const StoreValues& Saved() const { return _saved; }
    // True when the key holds a value and that value is the one last saved.
    bool IsSaved(const std::string& key) const;
    int SaveCount() const { return _saveCount; }

    void Crash() { _values = _saved; }
    // The next Save fails, as a full disk would make it.
    void FailNextSave() { _failNext = true; }

protected:
    bool Persist(const StoreValues& values) override;

private:
    StoreValues _saved;
    int _saveCount = 0;
    bool _failNext = false;
};

} // namespace engine
