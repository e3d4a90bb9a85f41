#pragma once
// The first-race gate manager: while the first tutorial runs it stops traffic and items and lets
// only the swipe that the current lesson asks for through; it raises onTutorialComplete when the
// guided part is over.

#include "race/cars/CarTutorialCheckCanTurn.h"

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

    // The turn gate: whether the player car may act on this swipe. An accepted lesson swipe resumes
    // the frozen race and moves the lesson on, so each is accepted once.
    static bool CheckCanTurn(const CarTutorialCheckCanTurn& x);

private:
    static inline std::unique_ptr<NewbieGuideMnager> _instance;
};
