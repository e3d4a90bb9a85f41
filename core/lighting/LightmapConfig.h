#pragma once
// Applies the lighting preset of the scene it lives in. Presets stack in the order their
// components are created: when the newest goes away, the one below it is applied again.

#include "core/lighting/SettingProperty.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

class LightmapConfig : public engine::Component
{
public:
    std::optional<SettingProperty> Setting;         // none changes nothing
    std::optional<SettingProperty> OriginalSetting; // what was in force when Setting was applied

    // The component whose preset is in force.
    static LightmapConfig* sInstance();

    // Stores the lighting in force as OriginalSetting and applies Setting.
    void SwichLightmapConfig();
    virtual void StoreSettings(SettingProperty& prop);
    virtual void ApplyConfig(const SettingProperty& prop);

    void Fields(engine::Archive& a) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
