/*
 * Registers the component; its behaviour is all inherited from the text.
 */
#include "ui/widgets/UIColorText.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIColorText);
