#pragma once
// The armoured security van: rammed `securicarHp` times by the player it gives a small sprint. It is
// never thrown aside, and goes back to its spawner when far ahead of or behind the player.

#include "race/cars/CarController.h"
#include "race/cars/SpecialCarSupport.h"

class PlayerCarController;

class SecuricarController : public CarController
{
public:
    int hp() const { return _Hp; }
    // The reward of the ram that brought the van to `selfHp`.
    void IssueRewards(int selfHp, PlayerCarController& player);

protected:
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    int _Hp = 0;
    SpecialCarSupport::TouchSet _touching;
};
