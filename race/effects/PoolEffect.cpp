/*
 * Registers the pool component with the engine's component registry, nothing more.
 */
#include "race/effects/PoolEffect.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PoolEffect);
