#pragma once
// The intro scene's component: lays out a road, places the intro car, plays the cinematic (whose
// events play the music and start the tutorial), offers a skip button after 2 seconds and then starts
// the tutorial race, once, however many of skip, the clip's end or an error ask for it. A road or a
// car that cannot be made is logged and goes straight to the tutorial race.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Animation;
class AudioSource;
class MultiImageButton;
class Text;
} // namespace engine
class TrackSpawner;

class StartIntro : public engine::Component
{
public:
    static constexpr int SKIP_TEXT_ID = 2007001;
    static constexpr float SKIP_DELAY = 2.0f;

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::AudioSource> audioMusic;
    engine::Ref<TrackSpawner> trackSpawner;
    std::string vehicle = "ShowCar5";
    engine::Vector3 vehiclePosition;
    engine::Ref<engine::Text> txtSkip;
    engine::Ref<engine::MultiImageButton> btnSkip;

    void Fields(engine::Archive& a) override;
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

    void PlayMusic();
    void StartTutorial();
    void ShowSkipBtn();
    void Skip();

    bool tutorialStarted() const { return _tutorialStarted; }

protected:
    void Start() override;

private:
    engine::Routine Play();
    void Fail(const std::string& problem);

    bool _tutorialStarted = false;
};
