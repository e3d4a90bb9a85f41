#include "core/lighting/SettingProperty.h"

#include "engine/assets/Archive.h"
#include "engine/render/MaterialField.h"

void SettingProperty::Fields(engine::Archive& a)
{
    a("Skybox", Skybox);
    a("AmbientColor", AmbientColor);
    a("AmbientMode", AmbientMode);
    a("SkyColor", SkyColor);
    a("EquatorColor", EquatorColor);
    a("GroundColor", GroundColor);
    a("UseFog", UseFog);
    a("FogColor", FogColor);
    a("FogMode", FogMode);
    a("FogDensity", FogDensity);
    a("LinearFogStartDistance", LinearFogStartDistance);
    a("LinearFogEndDistance", LinearFogEndDistance);
}
