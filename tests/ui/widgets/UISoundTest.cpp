// The layout's one interface sound: the last made is known until destroyed, and it stays silent
// while sound effects are off.

#include "ui/widgets/UISound.h"
#include "core/audio/AudioUtility.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

TEST(UISound, TheLastMadeIsKnownUntilDestroyed)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* o = engine::SceneObject::Create("StartVoice");
    auto* sound = o->AddComponent<UISound>();
    EXPECT_EQ(UISound::_instance.get(), sound);
    engine::Destroy(o);
    rt.Step();
    EXPECT_FALSE(UISound::_instance);
}

TEST(UISound, PlaysNothingWhileSoundEffectsAreOff)
{
    engine::testing::TestRuntime rt;
    AudioUtility::SetEnableSfx(false);
    auto* sound = engine::SceneObject::Create("StartVoice")->AddComponent<UISound>();
    sound->audioClip.address = "Assets/05.Audio/Clips/Back";
    EXPECT_EQ(sound->PlayVoice(), nullptr);
}
