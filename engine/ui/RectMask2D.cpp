/*
 * Registers RectMask2D as a component; the class itself holds no clipping code.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);

} // namespace engine
