#pragma once
// A playable that moves one value through a getter and a setter, as opposed to a sequence. The
// value is read when the tween starts and written on every move; a tween with a target touches
// neither once the target has been destroyed.

#include "engine/core/Guard.h"
#include "engine/tween/Playable.h"

namespace engine {

class Tweener : public Playable
{
public:
    using Playable::Playable;

    bool relative = false;   // the end value is an offset from the start value
    bool speedBased = false; // the duration is read as units per second

    // Starts at the end value given to it and goes to the value there is now (plus the end value
    // when `relativeStart`), writing the start value at once. False when this tween cannot.
    virtual bool From(bool relativeStart) = 0;

protected:
    void Render(double from, double to, std::uint64_t move) final;
    // Writes the value at eased progress `eased` of loop `loop`.
    virtual void Apply(std::int64_t loop, float eased) = 0;

    // Runs a getter or setter call; false (and the tween killed) when the target is gone or the
    // call threw.
    template <class F> bool Touch(const char* where, F&& f)
    {
        if (TargetLost() || !Guarded(where, std::forward<F>(f))) {
            Kill();
            return false;
        }
        return true;
    }
};

} // namespace engine
