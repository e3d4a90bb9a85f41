#include "race/cars/CarEffect.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CarEffect);

void CarEffect::Fields(engine::Archive& a)
{
    a("speedLineContainer", speedLineContainer);
    a("traillightContainer", traillightContainer);
    a("crashContainer", crashContainer);
    a("leftCrashContainer", leftCrashContainer);
    a("rightCrashContainer", rightCrashContainer);
    a("sparkContainer", sparkContainer);
    a("spurtContainer", spurtContainer);
    a("traillightSpurtContainer", traillightSpurtContainer);
    a("stuntContainer", stuntContainer);
    a("pickupCoinContainer", pickupCoinContainer);
    a("pickupTimeContainer", pickupTimeContainer);
    a("pickupSmallNO2Container", pickupSmallNO2Container);
    a("pickupBigNO2Container", pickupBigNO2Container);
    a("smallSprintContainer", smallSprintContainer);
    a("protectContainer", protectContainer);
}
