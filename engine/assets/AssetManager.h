#pragma once
// Loads designer data and templates by address from the asset catalog, text resources by path, and
// instantiates templates. Loaded records are cached per address and type, so every owner of an
// address shares one record. Asynchronous loads complete at the start of a later frame, on the main
// thread; a failure (unknown address, a path outside the assets folder, malformed JSON, a wrong key)
// logs one error naming the address, file and key, and completes with a null result.
//
// Text resources: LoadText("ConfigTable/Language") reads the file "ConfigTable/Language.txt" below
// the assets folder, byte for byte. The catalog is not consulted for text.
//
// A field of type std::shared_ptr<T> (T loadable) in a record or component holds a loaded asset:
// it is written as its address and read by loading that address at once, so a bad address fails
// the read and names the field.

#include "engine/assets/Archive.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class AssetManager;

// A type with a file format of its own rather than Fields (clips, controllers, mixers) becomes
// loadable by address once its format is declared, next to its loader:
//
//     template <> struct AssetFormat<AudioMixer>
//     {
//         static std::shared_ptr<AudioMixer> Read(const Json& json, const std::string& file,
//                                                 std::vector<std::string>& unknownKeys, AssetManager& assets);
//     };
//
// Read throws AssetError naming the file and key; `assets` loads what the file refers to.
template <class T> struct AssetFormat;

template <class T>
concept HasAssetFormat = requires(const Json& json, const std::string& file, std::vector<std::string>& unknownKeys,
                                  AssetManager& assets)
{
    {
        AssetFormat<T>::Read(json, file, unknownKeys, assets)
        } -> std::same_as<std::shared_ptr<T>>;
};

template <class T>
concept Loadable = HasFields<T> || HasAssetFormat<T>;

class AssetManager
{
public:
    explicit AssetManager(std::string assetsDir);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    const std::string& AssetsDir() const { return _catalog.assetsDir(); }

    // Frames an asynchronous load takes: 0 completes inside the call that asks for it; N completes
    // at the start of the Nth frame after the one that asked.
    int loadFrames = 1;

    bool HasAddress(const std::string& address) { return _catalog.Contains(address); }
    std::vector<std::string> Addresses() { return _catalog.Addresses(); }

    // The record at `address` (any type with Fields or an AssetFormat, ObjectTemplate, SceneTemplate);
    // null when it failed.
    template <Loadable T> std::shared_ptr<T> Load(const std::string& address)
    {
        std::string error;
        return std::static_pointer_cast<T>(LoadCached(address, typeid(T), &Decode<T>, error, true));
    }

    // As Load, for a loader that reports the failure within its own: nothing is logged, and `error`
    // says why ("asset 'Audio/Horn': ...").
    template <Loadable T> std::shared_ptr<T> TryLoad(const std::string& address, std::string& error)
    {
        return std::static_pointer_cast<T>(LoadCached(address, typeid(T), &Decode<T>, error, false));
    }

    // The address `asset` was loaded from as a T; empty when it was not loaded by address.
    template <class T> std::string AddressOf(const std::shared_ptr<T>& asset) const
    {
        if (asset)
            for (const auto& [key, value] : _cache)
                if (key.second == typeid(T) && value.get() == asset.get())
                    return key.first;
        return {};
    }

    // Every asset loaded as a T, with its address, in address order.
    template <class T> std::vector<std::pair<std::string, std::shared_ptr<T>>> Loaded() const
    {
        std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
        for (const auto& [key, value] : _cache)
            if (key.second == typeid(T))
                out.emplace_back(key.first, std::static_pointer_cast<T>(value));
        return out;
    }

    template <Loadable T>
    AssetOperation<std::shared_ptr<T>> LoadAsync(const std::string& address,
                                                 std::function<void(std::shared_ptr<T>)> done = {})
    {
        auto state = std::make_shared<typename AssetOperation<std::shared_ptr<T>>::State>();
        Schedule([this, state, address, done = std::move(done)] {
            state->result = std::static_pointer_cast<T>(LoadCached(address, typeid(T), &Decode<T>, state->error, true));
            state->done = true;
            if (done)
                Guarded("completion of asset '" + address + "'", [&] { done(state->result); });
        });
        return AssetOperation<std::shared_ptr<T>>(state);
    }

    // What several assets share from one file below the assets folder (the image behind many
    // sprites): `make(bytes)` builds it once per manager and file. A refused path or an unreadable
    // file throws AssetError naming `file` and `key`, where the path was written; what `make`
    // throws passes through and nothing is kept.
    template <class T, class Make>
    std::shared_ptr<T> LoadShared(const std::string& path, const std::string& file, const std::string& key, Make make)
    {
        const std::filesystem::path resolved = ResolveShared(path, file, key);
        const auto id = std::make_pair(resolved.string(), std::type_index(typeid(T)));
        if (auto it = _shared.find(id); it != _shared.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> value = make(ReadShared(resolved, file, key));
        _shared.emplace(id, value);
        return value;
    }

    // The text resource at `path` (see above); empty when it failed.
    std::optional<std::string> LoadText(const std::string& path);

    // Builds the template at `address` under `parent` (local placement) or as a root of the active
    // scene; null when it failed.
    SceneObject* Instantiate(const std::string& address, Transform* parent = nullptr);
    // As Instantiate, on a later frame. A parent destroyed in the meantime gives a null result.
    AssetOperation<Ref<SceneObject>> InstantiateAsync(const std::string& address, Transform* parent = nullptr,
                                                      std::function<void(SceneObject*)> done = {});

    // Lets SceneManager::LoadScene(sceneName) build the scene file at `address` (a SceneTemplate).
    void RegisterScene(const std::string& sceneName, const std::string& address);

    // Runtime hook, at the start of every frame: completes the loads that are due.
    void Update();

private:
    using Decoder = std::shared_ptr<void> (*)(const Json& json, const std::string& file,
                                              std::vector<std::string>& unknownKeys, AssetManager& assets);
    struct Pending
    {
        int framesLeft;
        std::function<void()> complete;
    };

    template <class T>
    static std::shared_ptr<void> Decode(const Json& json, const std::string& file,
                                        std::vector<std::string>& unknownKeys, AssetManager& assets)
    {
        if constexpr (HasAssetFormat<T>) {
            return AssetFormat<T>::Read(json, file, unknownKeys, assets);
        } else {
            auto record = std::make_shared<T>();
            ReadRecord(json, file, *record, &unknownKeys);
            return record;
        }
    }

    // From the cache, or read and decoded; fills `error` when it fails, and logs it when `report`.
    std::shared_ptr<void> LoadCached(const std::string& address, std::type_index type, Decoder decode,
                                     std::string& error, bool report);
    SceneObject* InstantiateNow(const std::string& address, Transform* parent, std::string& error);
    void BuildScene(const std::string& sceneName, const std::string& address);
    void Schedule(std::function<void()> complete);
    std::filesystem::path ResolveShared(const std::string& path, const std::string& file, const std::string& key) const;
    static std::string ReadShared(const std::filesystem::path& resolved, const std::string& file,
                                  const std::string& key);

    // By address, then type; looked up with a key that borrows its address, so a hit copies nothing.
    struct ByAddressAndType
    {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            const std::string_view x = a.first, y = b.first;
            return x < y || (x == y && a.second < b.second);
        }
    };

    AssetCatalog _catalog;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>, ByAddressAndType> _cache;
    std::set<std::pair<std::string, std::type_index>> _decoding; // loads under way, to refuse cycles
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> _shared; // by canonical file
    std::vector<Pending> _pending;
};

template <Loadable T> struct FieldCodec<std::shared_ptr<T>>
{
    static void Read(Archive& a, const Json& j, std::shared_ptr<T>& v)
    {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string() || j.get_ref<const std::string&>().empty())
            a.Fail("expected an asset address, found " + Archive::Describe(j));
        if (!Runtime::HasCurrent())
            a.Fail("assets are loaded only while a runtime runs");
        std::string error;
        std::shared_ptr<T> loaded = Runtime::Current().assets().TryLoad<T>(j.get<std::string>(), error);
        if (!loaded)
            a.Fail(error);
        v = std::move(loaded);
    }
    static Json Write(Archive& a, const std::shared_ptr<T>& v)
    {
        if (!v)
            return nullptr;
        std::string address = Runtime::HasCurrent() ? Runtime::Current().assets().AddressOf(v) : std::string();
        if (address.empty())
            a.Fail("cannot write an asset that was not loaded by address");
        return address;
    }
};

} // namespace engine
