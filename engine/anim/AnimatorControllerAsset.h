#pragma once
// Animator controllers by address: the controller file (see AnimatorController::FromJson) read
// through the asset manager. A state's clip is one of the file's own "clips" or, failing that, the
// address of a clip file: {"name": "Idle", "clip": "Anim/CarIdle"}.

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetManager.h"

namespace engine {

template <> struct AssetFormat<AnimatorController>
{
    static std::shared_ptr<AnimatorController> Read(const Json& json, const std::string& file,
                                                    std::vector<std::string>& unknownKeys, AssetManager& assets);
};

} // namespace engine
