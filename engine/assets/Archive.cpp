/*
 * Tracks where in a JSON tree a record is being read, so that errors can name the spot, and
 * converts the engine's math types to and from JSON. Key scopes extend one shared path string on
 * the way down and cut it back on the way up; Fail throws with whatever the path holds at that
 * moment. The vector and rotation codecs check the shape and range of the JSON before they assign,
 * and floats are written through ShortestDouble to keep their decimals short.
 */
#include "engine/assets/Archive.h"

#include "engine/assets/JsonReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine {

// Only a pointer to source is kept, so the JSON must outlive the archive.
Archive::Archive(const Json& source, std::string file, std::string path)
    : _reading(true), _file(std::move(file)), _path(std::move(path)), _object(&source)
{}

Archive::Archive(Json& target) : _reading(false), _target(&target) {}

// The length is saved before the key is added, and the destructor cuts the path back to it, also
// when an exception passes. Inside "levels[3]" the key "targets" gives "levels[3].targets", then
// "levels[3]" again; at the root no dot is added.
Archive::KeyScope::KeyScope(Archive& a, std::string_view key) : _a(a), _length(a._path.size())
{
    if (!a._path.empty())
        a._path += '.';
    a._path += key;
}

Archive::KeyScope::KeyScope(Archive& a, std::size_t index) : _a(a), _length(a._path.size())
{
    a._path += '[' + std::to_string(index) + ']';
}

void Archive::Fail(std::string_view message) const
{
    throw AssetError(_file, _path, std::string(message));
}

std::string Archive::Describe(const Json& value)
{
    // Containers are not printed: a hostile file could nest them deeper than the stack allows.
    if (value.is_array())
        return "an array of " + std::to_string(value.size());
    if (value.is_object())
        return "an object";
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

// Must run after the record's Fields call, when _seen holds the keys that call asked for, and
// needs _unknownKeys to be set.
void Archive::NoteUnknownKeys(const Json& source)
{
    for (auto it = source.begin(); it != source.end(); ++it) {
        if (std::find(_seen.begin(), _seen.end(), it.key()) != _seen.end())
            continue;
        KeyScope scope(*this, it.key());
        _unknownKeys->push_back(_file + ": " + _path + ": unknown key");
    }
}

Json ParseJson(std::string_view text, const std::string& file)
{
    return JsonReader::Parse(text, file);
}

namespace detail {

// Printing the float and parsing that text as a double gives the double nearest to the short
// decimal: 0.1f becomes 0.1, where a plain cast would be written as 0.10000000149011612.
double ShortestDouble(float value)
{
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double d = value;
    std::from_chars(buffer, end, d);
    return d;
}

// On false, out may already hold the numbers before the bad one; a wrong count is turned down
// before anything is written.
bool ReadNumbers(const Json& value, float* out, std::size_t count)
{
    if (!value.is_array() || value.size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number())
            return false;
        double d = value[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
            return false;
        out[i] = float(d);
    }
    return true;
}

} // namespace detail

void FieldCodec<Vector2>::Read(Archive& a, const Json& j, Vector2& v)
{
    float n[2];
    if (!detail::ReadNumbers(j, n, 2))
        a.Fail("expected [x, y], found " + Archive::Describe(j));
    v = {n[0], n[1]};
}

Json FieldCodec<Vector2>::Write(Archive&, const Vector2& v)
{
    return Json::array({detail::ShortestDouble(v.x), detail::ShortestDouble(v.y)});
}

void FieldCodec<Vector2Int>::Read(Archive& a, const Json& j, Vector2Int& v)
{
    // Unsigned values are tested first, since reading 18446744073709551615 as a signed 64-bit
    // number would give -1 and pass.
    auto fits = [](const Json& n) {
        if (n.is_number_unsigned())
            return n.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
        return n.is_number_integer() && n.get<std::int64_t>() >= INT_MIN && n.get<std::int64_t>() <= INT_MAX;
    };
    if (!j.is_array() || j.size() != 2 || !fits(j[0]) || !fits(j[1]))
        a.Fail("expected whole numbers [x, y], found " + Archive::Describe(j));
    v = {j[0].get<int>(), j[1].get<int>()};
}

Json FieldCodec<Vector2Int>::Write(Archive&, const Vector2Int& v)
{
    return Json::array({v.x, v.y});
}

void FieldCodec<Vector3>::Read(Archive& a, const Json& j, Vector3& v)
{
    float n[3];
    if (!detail::ReadNumbers(j, n, 3))
        a.Fail("expected [x, y, z], found " + Archive::Describe(j));
    v = {n[0], n[1], n[2]};
}

Json FieldCodec<Vector3>::Write(Archive&, const Vector3& v)
{
    using detail::ShortestDouble;
    return Json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z)});
}

void FieldCodec<Quaternion>::Read(Archive& a, const Json& j, Quaternion& v)
{
    float n[4];
    if (detail::ReadNumbers(j, n, 3)) {
        v = Quaternion::Euler(n[0], n[1], n[2]);
        return;
    }
    if (!detail::ReadNumbers(j, n, 4))
        a.Fail("expected euler degrees [x, y, z] or a quaternion [x, y, z, w], found " + Archive::Describe(j));
    Quaternion q{n[0], n[1], n[2], n[3]};
    // For example, [0, 0, 0, 2] has a squared length of 4 and is scaled to [0, 0, 0, 1].
    float lengthSquared = Quaternion::Dot(q, q);
    if (lengthSquared < Mathf::EPSILON)
        a.Fail("a zero quaternion is not a rotation");
    // A unit quaternion is kept bit for bit, so that a written rotation reads back the same.
    v = std::fabs(lengthSquared - 1.0f) > 1e-5f ? q.Normalized() : q;
}

Json FieldCodec<Quaternion>::Write(Archive&, const Quaternion& v)
{
    using detail::ShortestDouble;
    return Json::array({ShortestDouble(v.x), ShortestDouble(v.y), ShortestDouble(v.z), ShortestDouble(v.w)});
}

void FieldCodec<Color>::Read(Archive& a, const Json& j, Color& v)
{
    // Alpha starts at 1 and survives for [r, g, b]: the four-number attempt fails on the count
    // without writing, then the three-number attempt fills only the first three.
    float n[4] = {0, 0, 0, 1};
    if (j.is_string()) {
        if (Color::TryParseHtml(j.get_ref<const std::string&>().c_str(), v))
            return;
    } else if (detail::ReadNumbers(j, n, 4) || detail::ReadNumbers(j, n, 3)) {
        v = {n[0], n[1], n[2], n[3]};
        return;
    }
    a.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a], found " + Archive::Describe(j));
}

Json FieldCodec<Color>::Write(Archive&, const Color& v)
{
    using detail::ShortestDouble;
    return Json::array({ShortestDouble(v.r), ShortestDouble(v.g), ShortestDouble(v.b), ShortestDouble(v.a)});
}

} // namespace engine
