/*
 * Registers the component; its behaviour is all inherited from the image.
 */
#include "ui/widgets/UIColorImage.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIColorImage);
