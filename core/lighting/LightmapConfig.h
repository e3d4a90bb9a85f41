#pragma once
// Applies the lighting preset of the scene it lives in. Presets stack in the order their
// components are created and the newest one with a setting is in force: when it goes away the
// lighting it replaced returns and the one below it is applied again.

#include "core/lighting/SettingProperty.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

class LightmapConfig : public engine::Component
{
public:
    std::optional<SettingProperty> Setting;         // none changes nothing
    std::optional<SettingProperty> OriginalSetting; // what was in force when Setting was applied

    // The newest preset still alive.
    static LightmapConfig* sInstance();

    // Stores the lighting in force as OriginalSetting and applies Setting.
    void SwichLightmapConfig();
    // Reads the lighting in force, and the light-map places of the mesh renderers under this object.
    virtual void StoreSettings(SettingProperty& prop);
    virtual void ApplyConfig(const SettingProperty& prop);

    // For authoring scenes: the lighting in force becomes Setting; OriginalSetting is applied again.
    void StoreCurrentConfig();
    void RestoreLightmapConfig();

    void Fields(engine::Archive& a) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
