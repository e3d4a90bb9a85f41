#include "tutorial/PrefaceDialog.h"

#include "core/config/ContentManager.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "services/StatManager.h"

#include "engine/core/Log.h"

#include <stdexcept>

void PrefaceDialog::OnCompeleteTutorial()
{
    StatManager::instance()->Event(StatEvent::CompleteBeginGuideLevel);
    {
        // One save for the grant and the flags: a crash before it replays the tutorial race, whose
        // completion grants again; a crash after it has both. The grant is never lost or doubled.
        ProgressStore::Batch batch;
        GrantStarterFragments();
        PlayerPrefsTools::SetIsFirstTutorial(false);
        PlayerPrefsTools::SetIsCanSynthesisVehicleTutorial(true);
    }
    CarManager* cars = CarManager::Instance();
    if (cars->CarConfigSum)
        cars->CurUseCarConfig = &cars->CarConfigSum->tutorialCarConfig;
    StatManager::instance()->Event(StatEvent::CompleteBeginGuideLevelOnclickBtn);
    GameManagerEX::Instance()->BackMain(BackMainType::BackMainNormal);
}

void PrefaceDialog::GrantStarterFragments()
{
    CarManager* cars = CarManager::Instance();
    try {
        const LevelCarDebrisContent& row = CarDebrisManage::Instance()->GetDebrisConfig(STARTER_ROW);
        for (const CarDebrisInt& grant : row.carDebrisInts)
            if (cars->CarConfigSum)
                CarDebrisManage::Instance()->AddCarDebris(cars->GetCarInfo(grant.CarDebrisId).carDebristype,
                                                          grant.CarDebrisNum);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The starter fragments (LevelCarDebris row 0): ") + e.what());
    }
}
