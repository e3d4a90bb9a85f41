/*
 * Binds the clips to their archive keys; a key, odd spelling included, has to stay the same as in
 * the stored data.
 */
#include "race/cars/CarAudio.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CarAudio);

void CarAudio::Fields(engine::Archive& a)
{
    a("overtake", overtake);
    a("peferctOvertake", peferctOvertake);
    a("sprint", sprint);
    a("crash", crash);
    a("flyBrake", flyBrake);
    a("protectActive", protectActive);
    a("protectDeactive", protectDeactive);
    a("death", death);
    a("brake", brake);
    a("ambulanceAlert", ambulanceAlert);
}
