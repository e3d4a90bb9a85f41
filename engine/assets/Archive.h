#pragma once
// Reads and writes the fields of designer records and components. Each type lists its fields once:
//
//     void Fields(engine::Archive& a) { a("speed", speed); a("lanes", lanes); }
//
// Reading visits a JSON object: a missing key keeps the field's default, a value of the wrong type
// throws an AssetError naming the file and the key path ("levels[3].targets"), and keys that no
// field asked for can be collected for a warning. Writing produces an object whose keys follow the
// order of the Fields calls. A Fields function touches only the fields: components are read before
// they join their scene object.
//
// Field types: bool, integers, float, double, std::string, enums (an integer, or a value name when
// the enum has EnumNames), Vector2, Vector2Int (whole numbers) and Vector3 ([x, y, z]), Quaternion (euler degrees [x,
// y, z] or [x, y, z, w]), Color ("#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a]), std::vector, std::map<std::string,
// T> and std::optional<T> (null: empty) of these, records with Fields, AssetRef<T> (an address string),
// std::shared_ptr<T> of a loadable T (an address, loaded as it is read; see AssetManager.h) and, in templates and
// scenes only, Ref<T> to an object of the same tree ("@Body/Wheel", "@.", "@Body:Type").

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class Archive;

template <class T>
concept HasFields = requires(T& t, Archive& a)
{
    t.Fields(a);
};

// Converts one field type; specialised below for every supported type.
template <class T> struct FieldCodec;

// A "@path" reference met while reading a template, bound once the whole tree exists.
struct ReferenceRequest
{
    enum class Kind
    {
        Object,
        Transform,
        Component
    };
    std::string keyPath;  // where it was written, for errors
    std::string path;     // below the template root; "." is the root itself
    std::string typeName; // the registered component type after ':'; empty takes the first that fits
    Kind kind = Kind::Object;
    std::function<bool(const Component&)> fits;
    std::function<void(SceneObject&, Component*)> bind;
};

class Archive
{
public:
    static constexpr int MAX_DEPTH = 64;

    // Reads from `source`; `file` names the asset in errors, `path` is where `source` sits in it.
    Archive(const Json& source, std::string file, std::string path = {});
    // Writes into `target`.
    explicit Archive(Json& target);

    bool isReading() const { return _reading; }
    const std::string& file() const { return _file; }

    template <class T> Archive& operator()(std::string_view key, T& value)
    {
        KeyScope scope(*this, key);
        if (_reading) {
            if (_unknownKeys)
                _seen.emplace_back(key);
            auto it = _object->find(std::string(key));
            if (it != _object->end())
                FieldCodec<T>::Read(*this, *it, value);
        } else {
            (*_target)[std::string(key)] = FieldCodec<T>::Write(*this, value);
        }
        return *this;
    }

    // Key path of the value being visited.
    const std::string& path() const { return _path; }
    // Throws the AssetError for the value being visited; for checks a Fields function makes itself.
    [[noreturn]] void Fail(std::string_view message) const;

    // While reading a template: "@path" references are collected here.
    std::vector<ReferenceRequest>* references = nullptr;
    // While reading: "file: key: unknown key" for each key that no Fields call asked for.
    void CollectUnknownKeys(std::vector<std::string>* out) { _unknownKeys = out; }

    // ---- used by the codecs ----

    class KeyScope
    {
    public:
        KeyScope(Archive& a, std::string_view key);
        KeyScope(Archive& a, std::size_t index);
        ~KeyScope() { _a._path.resize(_length); }
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        Archive& _a;
        std::size_t _length;
    };

    // Visits the fields of `record` over the object `source`.
    template <class T> void ReadFields(const Json& source, T& record)
    {
        if (!source.is_object())
            Fail("expected an object, found " + Describe(source));
        if (_depth == MAX_DEPTH)
            Fail("records nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
        ++_depth;
        const Json* outerObject = std::exchange(_object, &source);
        std::vector<std::string> outerSeen = std::move(_seen);
        _seen.clear();
        record.Fields(*this);
        if (_unknownKeys)
            NoteUnknownKeys(source);
        _object = outerObject;
        _seen = std::move(outerSeen);
        --_depth;
    }

    // Writing never changes the record; Fields is one function for both directions.
    template <class T> Json WriteFields(const T& record)
    {
        Json out = Json::object();
        Json* outer = std::exchange(_target, &out);
        const_cast<T&>(record).Fields(*this);
        _target = outer;
        return out;
    }

    // "string \"abc\"", "number 3.5", "an array of 2": what was found, for messages.
    static std::string Describe(const Json& value);

private:
    void NoteUnknownKeys(const Json& source);

    bool _reading;
    std::string _file;
    std::string _path;
    const Json* _object = nullptr;
    Json* _target = nullptr;
    std::vector<std::string> _seen;
    std::vector<std::string>* _unknownKeys = nullptr;
    int _depth = 0;
};

// Parses JSON text through JsonReader: any problem becomes an AssetError naming the file.
Json ParseJson(std::string_view text, const std::string& file);

// Reads `record` from the object `source` (see Archive). Throws AssetError.
template <class T>
void ReadRecord(const Json& source, const std::string& file, T& record, std::vector<std::string>* unknownKeys = nullptr)
{
    Archive a(source, file);
    a.CollectUnknownKeys(unknownKeys);
    a.ReadFields(source, record);
}

template <class T> T ReadRecord(const Json& source, const std::string& file)
{
    T record{};
    ReadRecord(source, file, record);
    return record;
}

// The record as a JSON object with its keys in declaration order; `.dump()` gives compact text.
template <class T> Json WriteRecord(const T& record)
{
    Json out;
    Archive a(out);
    return a.WriteFields(record);
}

namespace detail {
// The shortest decimal that reads back as `value`, so 0.1f is written as 0.1.
double ShortestDouble(float value);
bool ReadNumbers(const Json& value, float* out, std::size_t count);
} // namespace detail

// ---- codecs ----

template <> struct FieldCodec<bool>
{
    static void Read(Archive& a, const Json& j, bool& v)
    {
        if (!j.is_boolean())
            a.Fail("expected true or false, found " + Archive::Describe(j));
        v = j.get<bool>();
    }
    static Json Write(Archive&, const bool& v) { return v; }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct FieldCodec<T>
{
    static void Read(Archive& a, const Json& j, T& v)
    {
        if (!j.is_number_integer())
            a.Fail("expected an integer, found " + Archive::Describe(j));
        bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
        if (!fits)
            a.Fail("integer " + j.dump() + " is out of range");
        v = j.get<T>();
    }
    static Json Write(Archive&, const T& v) { return v; }
};

template <std::floating_point T> struct FieldCodec<T>
{
    static void Read(Archive& a, const Json& j, T& v)
    {
        if (!j.is_number())
            a.Fail("expected a number, found " + Archive::Describe(j));
        double d = j.get<double>();
        if (!std::isfinite(d) || (std::is_same_v<T, float> && std::fabs(d) > double(FLT_MAX)))
            a.Fail("number " + j.dump() + " is out of range");
        v = T(d);
    }
    static Json Write(Archive& a, const T& v)
    {
        if (!std::isfinite(v))
            a.Fail("cannot write a number that is not finite");
        if constexpr (std::is_same_v<T, float>)
            return detail::ShortestDouble(v);
        else
            return double(v);
    }
};

template <> struct FieldCodec<std::string>
{
    static void Read(Archive& a, const Json& j, std::string& v)
    {
        if (!j.is_string())
            a.Fail("expected a string, found " + Archive::Describe(j));
        v = j.get<std::string>();
    }
    static Json Write(Archive&, const std::string& v) { return v; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T>
{
    using Underlying = std::underlying_type_t<T>;

    static void Read(Archive& a, const Json& j, T& v)
    {
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                auto parsed = EnumFromName<T>(j.get<std::string>());
                if (!parsed)
                    a.Fail("unknown value " + j.dump() + " (expected one of " + EnumNameList<T>() + ")");
                v = *parsed;
                return;
            }
            if (!j.is_number_integer())
                a.Fail("expected a value name or an integer, found " + Archive::Describe(j));
        }
        Underlying raw{};
        FieldCodec<Underlying>::Read(a, j, raw);
        if constexpr (NamedEnum<T>) {
            if (EnumName(T(raw)).empty())
                a.Fail(j.dump() + " is not a value of the enum (" + EnumNameList<T>() + ")");
        }
        v = T(raw);
    }
    static Json Write(Archive&, const T& v)
    {
        if constexpr (NamedEnum<T>) {
            std::string_view name = EnumName(v);
            if (!name.empty())
                return std::string(name);
        }
        return static_cast<Underlying>(v);
    }
};

template <> struct FieldCodec<Vector2>
{
    static void Read(Archive& a, const Json& j, Vector2& v);
    static Json Write(Archive& a, const Vector2& v);
};

template <> struct FieldCodec<Vector2Int>
{
    static void Read(Archive& a, const Json& j, Vector2Int& v);
    static Json Write(Archive& a, const Vector2Int& v);
};

template <> struct FieldCodec<Vector3>
{
    static void Read(Archive& a, const Json& j, Vector3& v);
    static Json Write(Archive& a, const Vector3& v);
};

template <> struct FieldCodec<Quaternion>
{
    static void Read(Archive& a, const Json& j, Quaternion& v);
    static Json Write(Archive& a, const Quaternion& v);
};

template <> struct FieldCodec<Color>
{
    static void Read(Archive& a, const Json& j, Color& v);
    static Json Write(Archive& a, const Color& v);
};

template <class T> struct FieldCodec<std::vector<T>>
{
    static void Read(Archive& a, const Json& j, std::vector<T>& v)
    {
        if (!j.is_array())
            a.Fail("expected an array, found " + Archive::Describe(j));
        // Elements are read in place: references bound later point into the vector itself.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            Archive::KeyScope scope(a, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                FieldCodec<bool>::Read(a, j[i], item);
                v[i] = item;
            } else {
                FieldCodec<T>::Read(a, j[i], v[i]);
            }
        }
    }
    static Json Write(Archive& a, const std::vector<T>& v)
    {
        Json out = Json::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            Archive::KeyScope scope(a, i);
            out.push_back(FieldCodec<T>::Write(a, v[i]));
        }
        return out;
    }
};

template <class T> struct FieldCodec<std::map<std::string, T>>
{
    static void Read(Archive& a, const Json& j, std::map<std::string, T>& v)
    {
        if (!j.is_object())
            a.Fail("expected an object, found " + Archive::Describe(j));
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            Archive::KeyScope scope(a, it.key());
            FieldCodec<T>::Read(a, it.value(), v[it.key()]);
        }
    }
    static Json Write(Archive& a, const std::map<std::string, T>& v)
    {
        Json out = Json::object();
        for (const auto& [key, item] : v) {
            Archive::KeyScope scope(a, key);
            out[key] = FieldCodec<T>::Write(a, item);
        }
        return out;
    }
};

template <class T> struct FieldCodec<std::optional<T>>
{
    static void Read(Archive& a, const Json& j, std::optional<T>& v)
    {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!v)
            v.emplace();
        FieldCodec<T>::Read(a, j, *v);
    }
    static Json Write(Archive& a, const std::optional<T>& v) { return v ? FieldCodec<T>::Write(a, *v) : Json(nullptr); }
};

template <HasFields T> struct FieldCodec<T>
{
    static void Read(Archive& a, const Json& j, T& v) { a.ReadFields(j, v); }
    static Json Write(Archive& a, const T& v) { return a.WriteFields(v); }
};

template <class T> struct FieldCodec<AssetRef<T>>
{
    static void Read(Archive& a, const Json& j, AssetRef<T>& v)
    {
        if (j.is_null()) {
            v.address.clear();
            return;
        }
        if (!j.is_string())
            a.Fail("expected an asset address, found " + Archive::Describe(j));
        v.address = j.get<std::string>();
    }
    static Json Write(Archive&, const AssetRef<T>& v) { return v.address; }
};

template <class T> struct FieldCodec<Ref<T>>
{
    static void Read(Archive& a, const Json& j, Ref<T>& v)
    {
        v.reset();
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()))
            return;
        if (!j.is_string() || j.get_ref<const std::string&>()[0] != '@')
            a.Fail("expected a reference \"@path\", found " + Archive::Describe(j));
        if (!a.references)
            a.Fail("object references are read only in templates and scenes");
        const std::string& text = j.get_ref<const std::string&>();
        ReferenceRequest r;
        r.keyPath = a.path();
        auto colon = text.find(':');
        r.path = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
        if (colon != std::string::npos)
            r.typeName = text.substr(colon + 1);
        if (r.path.empty() || (colon != std::string::npos && r.typeName.empty()))
            a.Fail("malformed reference " + j.dump() + " (expected \"@path\" or \"@path:Type\")");
        Ref<T>* field = &v;
        if constexpr (std::is_same_v<T, SceneObject>) {
            r.kind = ReferenceRequest::Kind::Object;
            r.bind = [field](SceneObject& o, Component*) { *field = &o; };
        } else if constexpr (std::is_same_v<T, Transform>) {
            r.kind = ReferenceRequest::Kind::Transform;
            r.bind = [field](SceneObject& o, Component*) { *field = &o.transform(); };
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields hold scene objects or components");
            r.kind = ReferenceRequest::Kind::Component;
            r.fits = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            r.bind = [field](SceneObject&, Component* c) { *field = dynamic_cast<T*>(c); };
        }
        a.references->push_back(std::move(r));
    }
    static Json Write(Archive& a, const Ref<T>&) { a.Fail("object references cannot be written"); }
};

} // namespace engine
