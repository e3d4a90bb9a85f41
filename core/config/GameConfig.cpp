#include "core/config/GameConfig.h"

#include "engine/core/StaticReset.h"
#include "engine/runtime/Runtime.h"

// The garage state lives for one run.
static engine::StaticReset s_reset([] { GameConfig::ResetState(); });

const std::string& GameConfig::PERSISTENT_PATH_DATA()
{
    return engine::Runtime::Current().application().persistentDataPath;
}
