/*
 * Lays out a Timeline through chainable calls. Each layout call asks Editable for a timeline that
 * can still change, passes a given tween through Admit, and only then places it. A refused step
 * leaves the layout as it was and still returns the handle, so the rest of a chain goes on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/TweenSeconds.h"

namespace engine {

Sequence Sequence::Create()
{
    auto timeline = std::make_shared<Timeline>();
    Add(timeline);
    return Sequence(timeline);
}

std::shared_ptr<Timeline> Sequence::Editable(const char* what) const
{
    // The static cast holds because the only constructor that takes a playable is private and
    // Create gives it a Timeline.
    auto timeline = std::static_pointer_cast<Timeline>(Lock());
    // An empty or expired handle is ignored without a warning.
    if (!timeline)
        return nullptr;
    if (!timeline->CanChange()) {
        Log::Warning(std::string("sequence: ") + what +
                     " after the sequence has started, joined another or been killed; ignored");
        return nullptr;
    }
    return timeline;
}

std::shared_ptr<Playable> Sequence::Admit(const Tween& tween, const Timeline& timeline) const
{
    auto p = tween.Lock();
    // The first match wins, and the null test must lead because the later ones read `p`. A tween
    // still in its delay has not started, but its playhead has left BEFORE_START, so it is refused
    // too.
    const char* refusal = nullptr;
    if (!p || p->IsKilled())
        refusal = "a killed tween";
    else if (p.get() == &timeline)
        refusal = "itself";
    else if (p->parent())
        refusal = "a tween that is in a sequence already";
    else if (p->IsStarted() || p->position() != Playable::BEFORE_START)
        refusal = "a tween that has started";
    if (refusal) {
        Log::Warning(std::string("sequence: cannot take ") + refusal + "; ignored");
        return nullptr;
    }
    // An endless tween has an infinite Total, and Prepend would shift everything else by it. The
    // change is made on the tween itself.
    if (p->loops() < 0) {
        Log::Warning("sequence: endless loops inside a sequence play once");
        p->SetLoops(1, p->loopType());
    }
    // The cast gives null for a playable that is not a Tweener, such as a nested sequence, which
    // has no speed to clear.
    if (auto t = std::dynamic_pointer_cast<Tweener>(p); t && t->speedBased) {
        Log::Warning("sequence: a speed-based tween inside a sequence reads its duration as seconds");
        t->speedBased = false;
    }
    return p;
}

Sequence& Sequence::Append(const Tween& tween)
{
    // The current duration is the end of the layout, so the tween begins where everything so far
    // has finished.
    if (auto s = Editable("Append"))
        if (auto p = Admit(tween, *s))
            s->Insert(s->duration(), p);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    if (auto s = Editable("Join"))
        if (auto p = Admit(tween, *s))
            s->Insert(s->lastStart(), p);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween)
{
    if (auto s = Editable("Insert"))
        if (auto p = Admit(tween, *s))
            s->Insert(TweenSeconds(time, "insert time"), p);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween)
{
    if (auto s = Editable("Prepend"))
        if (auto p = Admit(tween, *s)) {
            // Shifts before inserting, or the new tween would be moved as well. Total counts its
            // delay and loops: a delay of 0.5 and two loops of 1 second move the rest by 2.5.
            s->Shift(p->Total());
            s->Insert(0, p);
        }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Extend gets the new end, not the amount to add: 0.5 on a layout of 2 seconds passes 2.5.
    if (auto s = Editable("AppendInterval"))
        s->Extend(s->duration() + TweenSeconds(seconds, "interval"));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    // A shift with nothing inserted leaves the gap at the start.
    if (auto s = Editable("PrependInterval"))
        s->Shift(TweenSeconds(seconds, "interval"));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto s = Editable("AppendCallback"))
        s->InsertCallback(s->duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (auto s = Editable("InsertCallback"))
        s->InsertCallback(TweenSeconds(time, "callback time"), std::move(callback));
    return *this;
}

} // namespace engine
