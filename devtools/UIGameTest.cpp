/*
 * Only registers the marker component; there is no behaviour here.
 */
#include "devtools/UIGameTest.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UIGameTest);
