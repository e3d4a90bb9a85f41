/*
 * Drives child playables and callbacks from one playhead by cutting a move into short steps.
 * Layout calls fill _items; Begin then gathers the sorted times that matter into _marks, so the
 * layout has to be settled by then. Render takes off the delay, PlayForward and PlayBackward split
 * the move into loops, Scrub stops at the marks inside a loop, and Step moves the children and
 * runs callbacks. A callback may move the timeline again, so they check Moved(move) and drop the
 * rest of the move.
 */
#include "engine/tween/Timeline.h"

#include <algorithm>

namespace engine {

void Timeline::Insert(double time, std::shared_ptr<Playable> child)
{
    // A child with a parent is no longer advanced by TweenManager, so from here on this timeline
    // moves it.
    child->_parent = this;
    Extend(time + child->Total());
    _lastStart = time;
    _items.push_back(Item{time, std::move(child), {}});
}

// A null child marks the item as a callback. _lastStart stays as it is, so a join still lines up
// with the last child.
void Timeline::InsertCallback(double time, std::function<void()> callback)
{
    Extend(time);
    _items.push_back(Item{time, nullptr, std::move(callback)});
}

void Timeline::Shift(double by)
{
    for (Item& item : _items)
        item.time += by;
    _lastStart += by;
    SetDuration(duration() + by);
}

void Timeline::Extend(double length)
{
    SetDuration(std::max(duration(), length));
}

void Timeline::Kill()
{
    if (IsKilled())
        return;
    for (Item& item : _items)
        if (item.child)
            item.child->Kill();
    Playable::Kill();
}

void Timeline::InnerMarks(double offset, std::vector<double>& marks) const
{
    for (const Item& item : _items) {
        if (item.child)
            item.child->CollectMarks(offset + item.time, marks);
        else
            marks.push_back(offset + item.time);
    }
}

void Timeline::CollectMarks(double offset, std::vector<double>& marks) const
{
    Playable::CollectMarks(offset, marks);
    if (duration() <= 0) {
        InnerMarks(offset + delay(), marks);
        return;
    }
    // A nested timeline has a finite number of loops; past the cap only their own order holds.
    std::vector<double> inner;
    InnerMarks(0, inner);
    for (int loop = 0; loop < std::min(loops(), MAX_MARKED_LOOPS); ++loop) {
        // With offset 1, delay 0.5, duration 2 and yoyo, an inner mark at 0.5 lands at 2 in loop 0
        // and, mirrored, at 3.5 + 1.5 = 5 in loop 1.
        const double start = offset + delay() + loop * duration();
        for (double m : inner)
            marks.push_back(start + TimeAt(loop, m));
    }
}

bool Timeline::Begin()
{
    _marks.clear();
    InnerMarks(0, _marks);
    // Scrub searches _marks by bisection and std::unique drops equal neighbours only, so both need
    // the sort.
    std::sort(_marks.begin(), _marks.end());
    _marks.erase(std::unique(_marks.begin(), _marks.end()), _marks.end());
    return true;
}

double Timeline::TimeAt(std::int64_t loop, double inner) const
{
    return loopType() == LoopType::Yoyo && loop % 2 == 1 ? duration() - inner : inner;
}

void Timeline::Render(double from, double to, std::uint64_t move)
{
    double u0 = from - delay(), u1 = to - delay();
    // Taken before the clamping. With a delay of 1, moving from 0.5 to 1.5 gives u0 = -0.5, so
    // entering lets a callback at time 0 run.
    const bool entering = u0 < 0, leaving = u1 < 0;
    u0 = std::max(u0, 0.0);
    u1 = std::max(u1, 0.0);
    if (to > from) {
        if (duration() <= 0)
            Scrub(0, 0, true, move);
        else
            PlayForward(u0, u1, entering, move);
        return;
    }
    if (duration() > 0)
        PlayBackward(u0, u1, move);
    // PlayBackward stops at 0; this step takes the children on to before their start. A callback
    // at 0 is not met here, as s < from fails.
    if (leaving && !Moved(move))
        Step(0, BEFORE_START, false, false, move);
}

void Timeline::PlayForward(double u0, double u1, bool includeStart, std::uint64_t move)
{
    const double d = duration();
    std::int64_t loop = LoopAt(u0);
    const std::int64_t last = LoopAt(u1);
    double inner = u0 - double(loop) * d;
    // From loop 0 to last 251 this adds 248. The even step keeps the yoyo direction.
    if (last - loop > MAX_LOOPS_PER_MOVE) {
        // Skip whole pairs of loops: the same place in a loop of the same parity.
        loop += (last - loop - 2) / 2 * 2;
    }
    // With duration 2, a move from 1.5 to 4.5 scrubs 1.5 to 2, 0 to 2 and 0 to 0.5 on restart; on
    // yoyo the middle stretch is 2 to 0.
    while (loop < last) {
        Scrub(TimeAt(loop, inner), TimeAt(loop, d), includeStart, move);
        if (Moved(move))
            return;
        ++loop;
        inner = 0;
        // A restart jumps to 0, where callbacks are still due; a yoyo turn stays on a point whose
        // callbacks have just run.
        includeStart = loopType() != LoopType::Yoyo;
        if (includeStart)
            Reset();
    }
    Scrub(TimeAt(loop, inner), TimeAt(loop, u1 - double(last) * d), includeStart, move);
}

void Timeline::PlayBackward(double u0, double u1, std::uint64_t move)
{
    const double d = duration();
    std::int64_t loop = LoopAt(u0);
    const std::int64_t first = LoopAt(u1);
    double inner = u0 - double(loop) * d;
    if (loop - first > MAX_LOOPS_PER_MOVE)
        loop -= (loop - first - 2) / 2 * 2;
    bool includeStart = false;
    while (loop > first) {
        Scrub(TimeAt(loop, inner), TimeAt(loop, 0), includeStart, move);
        if (Moved(move))
            return;
        --loop;
        inner = d;
        // Back over a restart: the end of the loop before is reached by a jump, as its start is
        // when playing forwards.
        includeStart = loopType() != LoopType::Yoyo;
        if (includeStart)
            FastForward();
    }
    Scrub(TimeAt(loop, inner), TimeAt(loop, u1 - double(first) * d), includeStart, move);
}

// Goes from last to first, so that where several children write one value, the first added writes
// last.
void Timeline::Reset()
{
    Mute mute;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->child)
            it->child->Goto(BEFORE_START);
}

void Timeline::FastForward()
{
    Mute mute;
    for (Item& item : _items)
        if (item.child)
            item.child->Goto(item.child->Total());
}

void Timeline::Scrub(double a, double b, bool includeStart, std::uint64_t move)
{
    if (b > a || (b == a && includeStart)) {
        double at = a;
        // Going from 0.5 to 1.5 with a mark at 1 steps 0.5 to 1, then 1 to 1.5. A mark at b itself
        // is left to the final step.
        for (auto it = std::upper_bound(_marks.begin(), _marks.end(), a); it != _marks.end() && *it < b; ++it) {
            Step(at, *it, true, includeStart, move);
            if (Moved(move))
                return;
            includeStart = false;
            at = *it;
        }
        Step(at, b, true, includeStart, move);
    } else if (b < a) {
        double at = a;
        auto it = std::lower_bound(_marks.begin(), _marks.end(), a);
        while (it != _marks.begin() && *(it - 1) > b) {
            --it;
            Step(at, *it, false, includeStart, move);
            if (Moved(move))
                return;
            includeStart = false;
            at = *it;
        }
        Step(at, b, false, includeStart, move);
    }
}

void Timeline::Step(double from, double to, bool forward, bool includeStart, std::uint64_t move)
{
    // Items at one time run in the order they were added (reversed when playing backwards).
    const std::size_t n = _items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Item& item = _items[forward ? k : n - 1 - k];
        if (item.child) {
            item.child->Goto(LocalTime(item, to));
        } else {
            const double s = item.time;
            // The point just left is excluded, so a callback on the border of two steps runs once;
            // includeStart brings it in on entry or after a jump.
            const bool met = (forward ? from < s && s <= to : to <= s && s < from) || (includeStart && s == from);
            if (met)
                Call(item.callback, "sequence callback");
        }
        if (Moved(move))
            return;
    }
}

double Timeline::LocalTime(const Item& item, double t) const
{
    // Exact at the child's own marks, so that it starts and ends in step with its neighbours.
    const Playable& c = *item.child;
    // In doubles 0.1 + 0.2 - 0.1 is 0.20000000000000004, so plain subtraction could miss the
    // child's end.
    if (t >= item.time + c.Total())
        return c.Total();
    if (t == item.time + c.delay())
        return c.delay();
    return t - item.time;
}

} // namespace engine
