/*
 * Registers the traffic car as a component; its behaviour is inherited.
 */
#include "race/cars/OtherCarController.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(OtherCarController);
