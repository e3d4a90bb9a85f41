#pragma once
// The boot scene's component: prepares the process (log, analytics back-end, screen), loads the car
// catalogue and the level data, builds the saved progress, starts the UI root and then loads the
// intro (until the first tutorial is done) or the garage, holding the new scene back until it is
// ready. A catalogue that fails to load is put on the loading overlay with a retry; nothing is
// built on a missing catalogue.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

class CarConfigSum;
class LevelData;

class FirstIn : public engine::Component
{
public:
    static constexpr const char* INTRO_SCENE = "StartIntro";
    static constexpr const char* GARAGE_SCENE = "Garage";
    static constexpr float ACTIVATION_PROGRESS = 0.9f;

    // The engine log stays on in debug builds only; tests and developer runs may keep it on.
    static inline bool keepLogOn = false;

    // The resolution the screen rule asks for: 0.55 of a screen wider than 593 and at least 1056
    // high, truncated to whole pixels; false when the screen is left as it is.
    static bool AdjustedResolution(int width, int height, int& newWidth, int& newHeight);
    // "Loading progress:" and the percent that a load progress reads (0.9 reads 100).
    static std::string ProgressLine(float progress);

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadConfig();
    void LoadCatalogue();
    void LoadLevelData();
    void CatalogueArrived(std::shared_ptr<CarConfigSum> catalogue);
    void LevelDataArrived(std::shared_ptr<LevelData> data);
    void BuildWhenBothArrived();
    void OnUiReady();
    engine::Routine AsynchronousLoadScene(std::string sceneName);
    void OnSceneLoaded(const std::string& sceneName);

    bool _catalogueArrived = false;
    bool _levelDataArrived = false;
    bool _built = false;
    bool _sceneLoadedDone = false; // the 0.9 step runs once per load
};
