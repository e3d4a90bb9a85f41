/*
 * Reads typed members out of parsed JSON and throws at the first problem, with the path of the
 * offending key in the message. Member and Item build that path as a caller descends. The member
 * readers share one pattern: look up the key, use the fallback if it is absent, then check the
 * type before converting. RequireObject belongs before them, because a lookup in a value that is
 * not an object just finds nothing.
 */
#include "engine/anim/AnimationJson.h"

#include <cmath>
#include <limits>

namespace engine {

void AnimationJson::Fail(const std::string& where, const std::string& problem)
{
    throw Error(where.empty() ? problem : where + ": " + problem);
}

std::string AnimationJson::Member(const std::string& where, const char* key)
{
    return where.empty() ? std::string(key) : where + "." + key;
}

std::string AnimationJson::Item(const std::string& where, std::size_t index)
{
    // Chained with Member this builds longer paths: Item("states", 2) passed to Member with "name"
    // gives "states[2].name".
    return where + "[" + std::to_string(index) + "]";
}

void AnimationJson::RequireObject(const nlohmann::json& j, const std::string& where)
{
    if (!j.is_object())
        Fail(where, "expected an object");
}

const nlohmann::json& AnimationJson::RequireArray(const nlohmann::json& j, const std::string& where)
{
    if (!j.is_array())
        Fail(where, "expected an array");
    return j;
}

void AnimationJson::CheckKeys(const nlohmann::json& object, const std::string& where,
                              std::initializer_list<const char*> allowed)
{
    // An empty object passes; required members are caught by the readers called without a
    // fallback.
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == key;
        if (!known)
            Fail(Member(where, it.key().c_str()), "unknown key");
    }
}

std::string AnimationJson::String(const nlohmann::json& object, const char* key, const std::string& where,
                                  std::optional<std::string> fallback)
{
    auto it = object.find(key);
    // Only an absent key uses the fallback; a key set to null is present and fails the type check.
    if (it == object.end()) {
        if (!fallback)
            Fail(Member(where, key), "missing");
        return *fallback;
    }
    if (!it->is_string())
        Fail(Member(where, key), "expected a string");
    return it->get<std::string>();
}

float AnimationJson::Number(const nlohmann::json& value, const std::string& where)
{
    if (!value.is_number())
        Fail(where, "expected a number");
    // The range is checked as a double before narrowing: 1e39 is finite here but too large for a
    // float.
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        Fail(where, "not a finite number");
    return float(d);
}

float AnimationJson::Float(const nlohmann::json& object, const char* key, const std::string& where,
                           std::optional<float> fallback)
{
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback)
            Fail(Member(where, key), "missing");
        return *fallback;
    }
    return Number(*it, Member(where, key));
}

int AnimationJson::Int(const nlohmann::json& object, const char* key, const std::string& where,
                       std::optional<int> fallback)
{
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback)
            Fail(Member(where, key), "missing");
        return *fallback;
    }
    // A number written as 1.0 is stored as floating point and fails here.
    if (!it->is_number_integer())
        Fail(Member(where, key), "expected an integer");
    const auto v = it->get<std::int64_t>();
    // Unsigned values need their own check: 18446744073709551615 read as int64 becomes -1, which
    // would pass the range test below.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
        Fail(Member(where, key), "integer out of range");
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(Member(where, key), "integer out of range");
    return int(v);
}

bool AnimationJson::Bool(const nlohmann::json& object, const char* key, const std::string& where,
                         std::optional<bool> fallback)
{
    auto it = object.find(key);
    if (it == object.end()) {
        if (!fallback)
            Fail(Member(where, key), "missing");
        return *fallback;
    }
    if (!it->is_boolean())
        Fail(Member(where, key), "expected true or false");
    return it->get<bool>();
}

} // namespace engine
