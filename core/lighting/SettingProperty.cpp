/*
 * Names the archive fields of a lighting preset and of its renderer entries. The light-map
 * placement is the one value converted on the way, through a list of four numbers.
 */
#include "core/lighting/SettingProperty.h"

#include "engine/assets/Archive.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Renderer.h"

void RendererInfo::Fields(engine::Archive& a)
{
    a("renderer", renderer);
    a("LightmapIndex", LightmapIndex);
    // Starts from the current values, so they go out when writing and remain if the archive leaves
    // the list alone.
    std::vector<float> scaleOffset{LightmapOffsetScale.x, LightmapOffsetScale.y, LightmapOffsetScale.z,
                                   LightmapOffsetScale.w};
    a("LightmapOffsetScale", scaleOffset);
    // The copy back reads indexes 0 to 3, so a list of another length is reported first.
    if (scaleOffset.size() != 4)
        a.Fail("LightmapOffsetScale: expected 4 numbers (x, y scale, z, w offset)");
    LightmapOffsetScale = {scaleOffset[0], scaleOffset[1], scaleOffset[2], scaleOffset[3]};
}

void SettingProperty::Fields(engine::Archive& a)
{
    a("Skybox", Skybox);
    // These three lists are matched by index when the preset is applied, and this one sets the
    // count.
    a("LightmapsColor", LightmapsColor);
    a("LightmapsDir", LightmapsDir);
    a("ShadowMask", ShadowMask);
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
    a("RendererInfos", RendererInfos);
}
