#pragma once
// Loads designer data and templates by address from the asset catalog, text resources by path, and
// instantiates templates. Loaded records are cached per address and type, so every owner of an
// address shares one record. Asynchronous loads complete at the start of a later frame, on the main
// thread; a failure (unknown address, a path outside the assets folder, malformed JSON, a wrong key)
// logs one error naming the address, file and key, and completes with a null result.
//
// Text resources: LoadText("ConfigTable/Language") reads the file "ConfigTable/Language.txt" below
// the assets folder, byte for byte. The catalog is not consulted for text.

#include "engine/assets/Archive.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SceneTemplate.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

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

    // The record at `address` (any type with Fields, ObjectTemplate, SceneTemplate); null when it failed.
    template <HasFields T> std::shared_ptr<T> Load(const std::string& address)
    {
        std::string error;
        return std::static_pointer_cast<T>(LoadCached(address, typeid(T), &Decode<T>, error));
    }

    template <HasFields T>
    AssetOperation<std::shared_ptr<T>> LoadAsync(const std::string& address,
                                                 std::function<void(std::shared_ptr<T>)> done = {})
    {
        auto state = std::make_shared<typename AssetOperation<std::shared_ptr<T>>::State>();
        Schedule([this, state, address, done = std::move(done)] {
            state->result = std::static_pointer_cast<T>(LoadCached(address, typeid(T), &Decode<T>, state->error));
            state->done = true;
            if (done)
                Guarded("completion of asset '" + address + "'", [&] { done(state->result); });
        });
        return AssetOperation<std::shared_ptr<T>>(state);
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
                                              std::vector<std::string>& unknownKeys);
    struct Pending
    {
        int framesLeft;
        std::function<void()> complete;
    };

    template <class T>
    static std::shared_ptr<void> Decode(const Json& json, const std::string& file,
                                        std::vector<std::string>& unknownKeys)
    {
        auto record = std::make_shared<T>();
        ReadRecord(json, file, *record, &unknownKeys);
        return record;
    }

    // From the cache, or read and decoded; logs and fills `error` when it fails.
    std::shared_ptr<void> LoadCached(const std::string& address, std::type_index type, Decoder decode,
                                     std::string& error);
    SceneObject* InstantiateNow(const std::string& address, Transform* parent, std::string& error);
    void BuildScene(const std::string& sceneName, const std::string& address);
    void Schedule(std::function<void()> complete);

    AssetCatalog _catalog;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> _cache;
    std::vector<Pending> _pending;
};

} // namespace engine
