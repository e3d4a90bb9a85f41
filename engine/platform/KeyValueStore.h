#pragma once
// The persistent key-value store of integers, floats and strings. Values change in memory at
// once; Save() makes them durable. A key holds one type at a time: reading it as another type
// gives the default.

#include <map>
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A value that could not be kept (a key or string that is not UTF-8, a float that is not
    // finite) is refused with a logged error and the key keeps what it held.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) { _values.erase(key); }
    void DeleteAll() { _values.clear(); }

    // Makes every value durable. False when that failed (the failure is logged; what was
    // durable before stays as it was).
    bool Save() { return Persist(_values); }
    // A store that writes off the frame hands its latest save to the disk here, once a frame, so
    // that several saves of one frame are written once.
    virtual void EndFrame() {}
    // Waits until every save is on disk (quitting, pausing, losing focus). False when one failed.
    virtual bool Flush() { return true; }

    const StoreValues& Values() const { return _values; }

protected:
    virtual bool Persist(const StoreValues& values) = 0;
    StoreValues _values;
};

} // namespace engine
