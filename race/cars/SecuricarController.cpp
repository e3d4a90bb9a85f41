/*
 * Counts the player's rams on the van and rewards the one that brings the count to 0. The touch
 * set lets a contact count once, however many colliders take part.
 */
#include "race/cars/SecuricarController.h"

#include "race/cars/PlayerCarController.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SecuricarController);

void SecuricarController::OnEnable()
{
    // A van taken from its pool again starts with its full count.
    const GlobalConfig* tuning = globalConfig();
    _Hp = tuning ? tuning->securicarHp : 0;
    // A contact left over from the last placing would keep the next ram from counting.
    _touching.Clear();
}

void SecuricarController::Update()
{
    SpecialCarSupport::DespawnWhenOffRoad(*this, SpecialCarSupport::DespawnDistance(*this));
}

void SecuricarController::IssueRewards(int selfHp, PlayerCarController& player)
{
    // Exactly 0, so later rams earn nothing: a count of 3 goes 2, 1, 0 with the sprint, then -1
    // without.
    if (selfHp == 0)
        player.UseSmallSprint(1.0f, 1.0f);
}

void SecuricarController::OnTriggerEnter(engine::Collider& other)
{
    PlayerCarController* player = SpecialCarSupport::PlayerEntering(_touching, other);
    if (!player)
        return;
    _Hp -= 1;
    player->EnterCarTrigger(this);
    IssueRewards(_Hp, *player);
}

void SecuricarController::OnTriggerExit(engine::Collider& other)
{
    SpecialCarSupport::PlayerLeaving(_touching, other);
}
