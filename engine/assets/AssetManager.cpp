/*
 * Loads assets by address, keeps the decoded objects, and builds scene objects and scenes from
 * them. LoadCached finds and reads the file through the catalog, decodes it and caches the result;
 * the decoder is handed the manager, so it can load further assets while its own is still in
 * progress. Asynchronous work waits in a queue that Update counts down, and the whole load then
 * happens in one go. Failures are mostly turned into logged messages and error strings, but
 * ResolveShared and ReadShared throw.
 */
#include "engine/assets/AssetManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace engine {

AssetManager::AssetManager(std::string assetsDir) : _catalog(std::move(assetsDir)) {}

AssetManager::~AssetManager() = default;

static std::string Failure(const std::string& address, const std::string& message)
{
    return "asset '" + address + "': " + message;
}

// The cache key pairs address and type, so one address decoded as two types gives two entries.
// Callers cast the void pointer back, so type and decode must stand for the same type. Failures
// are not cached, and the next request tries again; with report false the message goes only into
// error.
std::shared_ptr<void> AssetManager::LoadCached(const std::string& address, std::type_index type, Decoder decode,
                                               std::string& error, bool report)
{
    if (auto it = _cache.find(std::pair<std::string_view, std::type_index>(address, type)); it != _cache.end())
        return it->second;
    const auto key = std::make_pair(address, type);
    auto fail = [&](const std::string& message) -> std::shared_ptr<void> {
        error = Failure(address, message);
        if (report)
            Log::Error(error);
        return nullptr;
    };
    // An asset whose fields lead back to itself would load forever.
    if (_decoding.count(key))
        return fail("it refers to itself, directly or through the assets it loads");

    AssetCatalog::Resolved resolved =
        address.empty() ? AssetCatalog::Resolved{{}, {}, "no address given"} : _catalog.ResolveAddress(address);
    std::string text;
    if (resolved.error.empty())
        AssetCatalog::ReadFile(resolved.file, text, resolved.error);
    if (!resolved.error.empty())
        return fail(resolved.error);
    std::vector<std::string> unknownKeys;
    std::shared_ptr<void> value;
    // Marks the asset as in progress while decode may come back into LoadCached: if A loads B and
    // B loads A, the second request for A finds its key and fails. The mark must also go after an
    // error, or later loads would report a false cycle.
    _decoding.insert(key);
    try {
        value = decode(ParseJson(text, resolved.path), resolved.path, unknownKeys, *this);
    } catch (const std::exception& e) {
        _decoding.erase(key);
        return fail(e.what());
    }
    _decoding.erase(key);
    for (const std::string& warning : unknownKeys)
        Log::Warning(Failure(address, warning));
    _cache.emplace(key, value);
    return value;
}

// Takes a path without its ".txt", not a catalog address, and reads the file again on each call,
// since nothing is cached.
std::optional<std::string> AssetManager::LoadText(const std::string& path)
{
    AssetCatalog::Resolved resolved =
        path.empty() ? AssetCatalog::Resolved{{}, {}, "empty path"} : _catalog.ResolvePath(path + ".txt");
    std::string text;
    if (resolved.error.empty())
        AssetCatalog::ReadFile(resolved.file, text, resolved.error);
    if (!resolved.error.empty()) {
        Log::Error("text resource '" + path + "': " + resolved.error);
        return std::nullopt;
    }
    return text;
}

SceneObject* AssetManager::InstantiateNow(const std::string& address, Transform* parent, std::string& error)
{
    std::shared_ptr<ObjectTemplate> tmpl = std::static_pointer_cast<ObjectTemplate>(
        LoadCached(address, typeid(ObjectTemplate), &Decode<ObjectTemplate>, error, true));
    if (!tmpl)
        return nullptr;
    try {
        return tmpl->Instantiate(parent);
    } catch (const std::exception& e) {
        error = Failure(address, e.what());
        Log::Error(error);
        return nullptr;
    }
}

SceneObject* AssetManager::Instantiate(const std::string& address, Transform* parent)
{
    std::string error;
    return InstantiateNow(address, parent, error);
}

AssetOperation<Ref<SceneObject>> AssetManager::InstantiateAsync(const std::string& address, Transform* parent,
                                                                std::function<void(SceneObject*)> done)
{
    auto state = std::make_shared<AssetOperation<Ref<SceneObject>>::State>();
    // The parent is held as a Ref because it may be destroyed while the load waits. hasParent
    // keeps two empty cases apart: no parent was asked for, or the one asked for is gone.
    Schedule([this, state, address, parentRef = Ref<Transform>(parent), hasParent = parent != nullptr,
              done = std::move(done)] {
        // A parent marked for destruction takes its children with it at the end of the frame.
        if (hasParent && (!parentRef || parentRef->gameObject().IsMarkedForDestroy())) {
            state->error = Failure(address, "the parent was destroyed before the template was instantiated");
            Log::Warning(state->error);
        } else {
            state->result = InstantiateNow(address, parentRef.get(), state->error);
        }
        // Set before the callback, which therefore finds the operation finished; after a failure
        // the callback still runs, with null.
        state->done = true;
        if (done)
            Guarded("completion of instantiating '" + address + "'", [&] { done(state->result.get()); });
    });
    return AssetOperation<Ref<SceneObject>>(state);
}

// file and key play no part in the lookup; they only tell the AssetError which place to name.
std::filesystem::path AssetManager::ResolveShared(const std::string& path, const std::string& file,
                                                  const std::string& key) const
{
    AssetCatalog::Resolved resolved = _catalog.ResolvePath(path);
    if (!resolved.error.empty())
        throw AssetError(file, key, resolved.error);
    return resolved.file;
}

std::string AssetManager::ReadShared(const std::filesystem::path& resolved, const std::string& file,
                                     const std::string& key)
{
    std::string bytes, error;
    if (!AssetCatalog::ReadFile(resolved, bytes, error))
        throw AssetError(file, key, error);
    return bytes;
}

void AssetManager::RegisterScene(const std::string& sceneName, const std::string& address)
{
    // The builder runs inside a scene load, long after this call; it finds the manager through the runtime.
    Runtime::Current().scenes().RegisterScene(
        sceneName, [sceneName, address](Scene&) { Runtime::Current().assets().BuildScene(sceneName, address); });
}

void AssetManager::BuildScene(const std::string& sceneName, const std::string& address)
{
    // The scene and its bases, base first; kept alive while they build.
    std::vector<std::shared_ptr<SceneTemplate>> chain;
    // Addresses in the order visited, while chain grows at the front. If A has base B and B has
    // base C, chain ends as C, B, A; if C names A again, the search finds it and nothing is built.
    std::vector<std::string> addresses;
    for (std::string next = address; !next.empty();) {
        if (std::find(addresses.begin(), addresses.end(), next) != addresses.end()) {
            Log::Error("scene '" + sceneName +
                       "' is empty: " + Failure(address, "its bases come back to '" + next + "'"));
            return;
        }
        std::string error;
        std::shared_ptr<SceneTemplate> layer = std::static_pointer_cast<SceneTemplate>(
            LoadCached(next, typeid(SceneTemplate), &Decode<SceneTemplate>, error, true));
        if (!layer)
            return; // the load has logged why
        addresses.push_back(next);
        chain.insert(chain.begin(), layer);
        next = layer->base;
    }
    std::vector<const SceneTemplate*> layers;
    for (const auto& layer : chain)
        layers.push_back(layer.get());
    try {
        SceneTemplate::Build(layers);
    } catch (const std::exception& e) {
        Log::Error("scene '" + sceneName + "' is empty: " + Failure(address, e.what()));
    }
}

// With loadFrames at zero or below, the work runs before this returns, callback included.
// Otherwise the entry keeps its own count, whatever loadFrames becomes later.
void AssetManager::Schedule(std::function<void()> complete)
{
    if (loadFrames <= 0)
        complete();
    else
        _pending.push_back({loadFrames, std::move(complete)});
}

void AssetManager::Update()
{
    // Loads asked for by the completions below wait for a later frame.
    std::vector<Pending> current = std::move(_pending);
    _pending.clear();
    std::vector<std::function<void()>> due;
    // Entries still waiting go back into the queue before a completion can add to it, so they stay
    // ahead of new ones. An entry queued with 2 drops to 1 in the first Update and runs in the
    // second.
    for (Pending& p : current) {
        if (--p.framesLeft <= 0)
            due.push_back(std::move(p.complete));
        else
            _pending.push_back(std::move(p));
    }
    for (auto& complete : due)
        complete();
}

} // namespace engine
