#pragma once
// The ambulance that comes from behind and overtakes: a touch counts for the player as a head-on hit
// of an ambulance, it is never thrown aside, and it goes back to its spawner once it is far ahead,
// or when the player has pulled away from it.

#include "race/cars/CarController.h"
#include "race/cars/SpecialCarSupport.h"

class AmbulanceController : public CarController
{
protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    SpecialCarSupport::TouchSet _touching;
    // The gap behind the player when it came on the road; it starts behind, so it is left behind
    // only once it falls back farther than that.
    float _startGap = -1.0f;
};
