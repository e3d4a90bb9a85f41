/*
 * Registers the invisible hit area so it can be used as a component.
 */
#include "ui/widgets/UIRayCast.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIRayCast);
