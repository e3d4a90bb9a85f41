#include "engine/anim/AnimatorControllerAsset.h"

#include "engine/anim/AnimationClipAsset.h"

namespace engine {

std::shared_ptr<AnimatorController> AssetFormat<AnimatorController>::Read(const Json& json, const std::string& file,
                                                                          std::vector<std::string>&,
                                                                          AssetManager& assets)
{
    // A clip address that fails to load leaves the controller's "unknown clip" error; its reason
    // joins that one line.
    std::string clipFailure;
    auto lookup = [&](const std::string& name) -> std::shared_ptr<AnimationClip> {
        if (!assets.HasAddress(name))
            return nullptr;
        return assets.TryLoad<AnimationClip>(name, clipFailure);
    };
    std::string problem;
    std::shared_ptr<AnimatorController> controller =
        AnimatorController::FromJson(nlohmann::json(json), file, lookup, &problem);
    if (!controller)
        throw AssetError(file, {}, clipFailure.empty() ? problem : problem + " (" + clipFailure + ")");
    return controller;
}

} // namespace engine
