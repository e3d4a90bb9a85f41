/*
 * Registers NonDrawingGraphic as a component; its whole behaviour is inline in the class.
 */
#include "engine/ui/NonDrawingGraphic.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NonDrawingGraphic);

} // namespace engine
