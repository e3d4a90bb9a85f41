#include "race/cars/CarAudio.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CarAudio);

void CarAudio::Fields(engine::Archive& a)
{
    a("ambulanceAlert", ambulanceAlert);
}
