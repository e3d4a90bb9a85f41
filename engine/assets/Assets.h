/*
 * Forwards each call to the manager of whichever runtime is current at that moment and hands back
 * its result unchanged. The class keeps no state of its own: the cache and the pending loads
 * belong to the manager, so another runtime means another set of both. The AssetRef overloads
 * unwrap the address and then take the same path as the string ones.
 */
#pragma once
// Static facade over the current runtime's AssetManager, for game code:
//
//     engine::Assets::LoadAsync<LevelData>(GameConfig::LevelDataConfigPath, [](auto data) { ... });
//     auto text = engine::Assets::LoadText("ConfigTable/Language");
//     engine::SceneObject* car = engine::Assets::Instantiate("Player1", &transform());

#include "engine/assets/AssetManager.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Assets
{
public:
    // Looked up afresh on every call, so a change of runtime takes effect at once. A runtime must
    // be current when the functions below are called, as they do not test for it.
    static AssetManager& Manager() { return Runtime::Current().assets(); }

    template <Loadable T> static std::shared_ptr<T> Load(const std::string& address)
    {
        return Manager().Load<T>(address);
    }
    template <Loadable T> static std::shared_ptr<T> Load(const AssetRef<T>& ref)
    {
        return Manager().Load<T>(ref.address);
    }

    template <Loadable T>
    static AssetOperation<std::shared_ptr<T>> LoadAsync(const std::string& address,
                                                        std::function<void(std::shared_ptr<T>)> done = {})
    {
        return Manager().LoadAsync<T>(address, std::move(done));
    }
    // T follows from `ref` when `done` is left out. With a lambda for `done` it must be spelled
    // out, as in LoadAsync<T>(ref, ...), because a lambda cannot match std::function during
    // deduction.
    template <Loadable T>
    static AssetOperation<std::shared_ptr<T>> LoadAsync(const AssetRef<T>& ref,
                                                        std::function<void(std::shared_ptr<T>)> done = {})
    {
        return Manager().LoadAsync<T>(ref.address, std::move(done));
    }

    static std::optional<std::string> LoadText(const std::string& path) { return Manager().LoadText(path); }

    static SceneObject* Instantiate(const std::string& address, Transform* parent = nullptr)
    {
        return Manager().Instantiate(address, parent);
    }
    static AssetOperation<Ref<SceneObject>> InstantiateAsync(const std::string& address, Transform* parent = nullptr,
                                                             std::function<void(SceneObject*)> done = {})
    {
        return Manager().InstantiateAsync(address, parent, std::move(done));
    }

    static void RegisterScene(const std::string& sceneName, const std::string& address)
    {
        Manager().RegisterScene(sceneName, address);
    }
};

} // namespace engine
