/*
 * Registers the component; the class adds nothing to its singleton base.
 */
#include "ui/widgets/UIEffectData.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIEffectData);
