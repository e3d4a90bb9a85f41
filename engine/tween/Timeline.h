#pragma once
// The playable behind a sequence: tweens, nested sequences and callbacks placed at times on one
// timeline. Moving its playhead moves everything it holds in timeline order, so callbacks run in
// order even when one frame jumps over several of them.

#include "engine/tween/Playable.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Timeline final : public Playable
{
public:
    // A frame that spans more loops than this runs only the callbacks of the last ones.
    static constexpr std::int64_t MAX_LOOPS_PER_MOVE = 100;
    // Loops of a nested timeline whose callbacks are kept in order with the enclosing one's.
    static constexpr int MAX_MARKED_LOOPS = 1000;

    Timeline() : Playable(0) {}

    // Layout; only before the timeline starts or joins another one.
    bool CanChange() const { return !IsStarted() && position() == BEFORE_START && !parent() && !IsKilled(); }
    void Insert(double time, std::shared_ptr<Playable> child);
    void InsertCallback(double time, std::function<void()> callback);
    // Moves everything later by `by` seconds (room at the front).
    void Shift(double by);
    // Makes the timeline at least `length` seconds long.
    void Extend(double length);
    // Where the last item placed by time starts, for a join.
    double lastStart() const { return _lastStart; }

    void Kill() override;
    void CollectMarks(double offset, std::vector<double>& marks) const override;

protected:
    bool Begin() override;
    void Render(double from, double to, std::uint64_t move) override;

private:
    struct Item
    {
        double time = 0;
        std::shared_ptr<Playable> child; // or
        std::function<void()> callback;
    };

    void InnerMarks(double offset, std::vector<double>& marks) const;
    void PlayForward(double u0, double u1, bool includeStart, std::uint64_t move);
    void PlayBackward(double u0, double u1, std::uint64_t move);
    // Timeline time of `inner` seconds into loop `loop`.
    double TimeAt(std::int64_t loop, double inner) const;
    // Moves everything from timeline time a to b, stopping at each mark in between.
    void Scrub(double a, double b, bool includeStart, std::uint64_t move);
    void Step(double from, double to, bool forward, bool includeStart, std::uint64_t move);
    double LocalTime(const Item& item, double t) const;
    // Everything back before its start, silently.
    void Reset();
    // Everything at the end of the timeline, silently.
    void FastForward();

    std::vector<Item> _items;
    std::vector<double> _marks; // sorted timeline times at which something runs a callback
    double _lastStart = 0;
};

} // namespace engine
