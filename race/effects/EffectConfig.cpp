/*
 * Loads the effect settings and refuses bad ones while reading, so code using them need not check
 * durations again. Writing through the same methods skips the checks.
 */
#include "race/effects/EffectConfig.h"

#include "engine/assets/Archive.h"
#include "engine/assets/AssetManager.h"

#include <cmath>

namespace {

// The value is read before it is tested, and the key goes into the message. Zero is allowed;
// negative, infinite and NaN values fail.
void Duration(engine::Archive& a, const char* key, float& value)
{
    a(key, value);
    if (a.isReading() && !(std::isfinite(value) && value >= 0.0f))
        a.Fail(std::string(key) + " must be a number of seconds, 0 or more");
}

} // namespace

void PoolableEffect::Fields(engine::Archive& a)
{
    a("effectTemplate", effectTemplate);
    a("itemType", itemType);
    Duration(a, "duration", duration);
    // Tested after all the fields are read, when the template has had its chance to be filled.
    if (a.isReading() && !effectTemplate)
        a.Fail("an effect needs an effectTemplate");
}

void EffectConfig::Fields(engine::Archive& a)
{
    Duration(a, "traillightDuration", traillightDuration);
    Duration(a, "crashDuration", crashDuration);
    Duration(a, "flySparkDuration", flySparkDuration);
    Duration(a, "turnLaneDuration", turnLaneDuration);
    Duration(a, "smallSprintDuration", smallSprintDuration);
    a("playItemEffectOffset", playItemEffectOffset);
    a("effects", effects);
    a("crashEffect", crashEffect);
    a("sideCrashEffect", sideCrashEffect);
    a("ambulanceSpawnEffect", ambulanceSpawnEffect);
}
