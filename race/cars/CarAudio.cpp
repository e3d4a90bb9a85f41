#include "race/cars/CarAudio.h"

#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CarAudio);
