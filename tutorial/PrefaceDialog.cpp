#include "tutorial/PrefaceDialog.h"

#include "core/config/ContentManager.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "services/StatManager.h"

#include "engine/core/Log.h"

#include <stdexcept>

void PrefaceDialog::OnCompeleteTutorial()
{
    StatManager::instance()->Event(StatEvent::CompleteBeginGuideLevel);
    PlayerPrefsTools::SetIsFirstTutorial(false);
    CarManager* cars = CarManager::Instance();
    try {
        for (const CarDebrisInt& grant : ContentHelp::FindLevelCarDebrisContent(0).carDebrisInts)
            if (cars->CarConfigSum)
                CarDebrisManage::Instance()->AddCarDebris(cars->GetCarInfo(grant.CarDebrisId).carDebristype,
                                                          grant.CarDebrisNum);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The tutorial's fragment grant (LevelCarDebris row 0): ") + e.what());
    }
    if (cars->CarConfigSum)
        cars->CurUseCarConfig = &cars->CarConfigSum->tutorialCarConfig;
    PlayerPrefsTools::SetIsCanSynthesisVehicleTutorial(true);
    StatManager::instance()->Event(StatEvent::CompleteBeginGuideLevelOnclickBtn);
    GameManagerEX::Instance()->BackMain(BackMainType::BackMainNormal);
}
