#include "engine/platform/KeyValueStore.h"

namespace engine {

template <class T>
static T Read(const StoreValues& values, const std::string& key, const T& defaultValue)
{
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return defaultValue;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const { return Read(_values, key, defaultValue); }

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const
{
    return Read(_values, key, defaultValue);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Read(_values, key, defaultValue);
}

} // namespace engine
