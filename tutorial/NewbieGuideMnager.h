#pragma once
// The first-race gate manager: while the first tutorial runs it stops traffic and items and lets
// the overlay decide which swipes count; it raises onTutorialComplete when the guided part is over.
// Minimal for now: the turn gate accepts only free turns.

#include "engine/core/Event.h"

#include <memory>

class NewbieGuideMnager
{
public:
    static NewbieGuideMnager* instance();
    static void ClearToNull() { _instance.reset(); }

    engine::Event<> onTutorialComplete;

    // Installs the gates on the player car and the spawners of the race.
    void Init();
    void TutorialComplete() { onTutorialComplete.Raise(); }

private:
    static inline std::unique_ptr<NewbieGuideMnager> _instance;
};
