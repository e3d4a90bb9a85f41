#include "race/effects/EffectConfig.h"

#include "engine/assets/Archive.h"

void EffectConfig::Fields(engine::Archive& a)
{
    a("turnLaneDuration", turnLaneDuration);
}
