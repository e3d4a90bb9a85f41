/*
 * Looks for an optional text file in the assets folder on start and logs one line if it loads; the
 * text itself is dropped.
 */
#include "devtools/Booast.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>

ENGINE_REGISTER_COMPONENT(Booast);

void Booast::Start()
{
    const std::filesystem::path file =
        std::filesystem::path(engine::Runtime::Current().assets().AssetsDir()) / (std::string(CONFIG) + ".txt");
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return;
    if (engine::Assets::LoadText(CONFIG))
        engine::Log::Info("booast result");
}
