/*
 * Hands each effect's settings to an Archive under text keys, with the profile passing on its
 * optional effects as nested entries. The keys name the data, so renaming one cuts it off from
 * existing profiles.
 */
#include "engine/render/VolumeProfile.h"

#include "engine/assets/Archive.h"

namespace engine {

void Vignette::Fields(Archive& a)
{
    a("active", active);
    a("color", color);
    a("intensity", intensity);
    a("smoothness", smoothness);
}

void ChromaticAberration::Fields(Archive& a)
{
    a("active", active);
    a("intensity", intensity);
}

void ColorAdjustments::Fields(Archive& a)
{
    a("active", active);
    a("saturation", saturation);
    a("postExposure", postExposure);
}

void VolumeProfile::Fields(Archive& a)
{
    a("vignette", vignette);
    a("chromaticAberration", chromaticAberration);
    a("colorAdjustments", colorAdjustments);
}

} // namespace engine
